/*
 * Builds the wallet screens, the separate withdrawal panel and the chip shop as node trees, and
 * wires them to the components that hold their behaviour. A wallet screen comes together in a
 * fixed order: a titled card, controls laid down it by a Column, then the panel component, which
 * receives plain pointers to those controls, and last the click handlers that forward to the
 * panel's methods. The amount row and the withdrawal form are shared between screens. The shop
 * adds product tiles, which pass purchase results to their own component, and a sheet registered
 * as the current StoreSheet that answers each request as bought or cancelled.
 */
#include "scene/WalletScreens.h"

#include "engine/Node.h"
#include "engine/Widgets.h"
#include "lobby/LobbyPanel.h"
#include "platform/InAppStore.h"
#include "scene/Pictures.h"
#include "scene/Prefabs.h"
#include "scene/ProfileScreens.h"
#include "scene/SceneNodes.h"
#include "shell/MyExtension.h"
#include "shell/NumberFormat.h"
#include "wallet/AddBankAccountPanel.h"
#include "wallet/AddCardDetailsPanel.h"
#include "wallet/BalancePanel.h"
#include "wallet/DepositMoney.h"
#include "wallet/InAppPurchasePanel.h"
#include "wallet/MyWinningsPanel.h"
#include "wallet/PrefabInAppPurchaseObject.h"
#include "wallet/PrefabTransactionHistoryDetail.h"
#include "wallet/TransactionHistoryPanel.h"
#include "wallet/WalletPanel.h"
#include "wallet/WithdrawMoney.h"
#include "wallet/WithdrawPanel.h"

#include <functional>
#include <string>
#include <utility>

namespace {

using engine::Alignment;
using engine::Color;
using engine::Vec2;

constexpr float FIELD_WIDTH = Theme::FIELD_WIDTH;
constexpr float FIELD_HEIGHT = Theme::FIELD_HEIGHT;
constexpr float CAPTION_HEIGHT = Theme::FIELD_CAPTION_HEIGHT;
// Used both as the vertical space a Column leaves after a control and as the space beside the step
// buttons, so a change moves the rows of every card here.
constexpr float GAP = 20;
// Where the content of a card starts: under the title and its rule.
constexpr float CONTENT_TOP = 160;
// As high as a form field (72), so the minus and plus buttons line up with the amount field
// between them.
constexpr Vec2 STEP_BUTTON{72, 72};
// Column::Place steps down by this height without asking the button for its size, so Primary and
// Secondary must both build their buttons with it.
constexpr Vec2 WIDE_BUTTON{520, Theme::BUTTON_HEIGHT};
constexpr Vec2 PRODUCT_TILE{240, 260};
constexpr Vec2 STORE_SHEET{900, 420};
constexpr Color ROW_SHADOW = Color::FromBytes(0, 0, 0, 90);
constexpr Color ROW_FACE = Theme::SUCCESS.WithAlpha(0.16f);

// Lays controls down a card from `top` below its upper edge, one under the other, centred.
// Positions are from the parent's centre, as the form field prefab takes them.
class Column {
public:
    // Takes the parent's height from the caller instead of reading it from the node, so the two
    // must agree or the whole stack shifts. With a height of 420 and a top of 60, y_ starts at 210
    // - 60 = 150, measured upwards from the centre.
    Column(engine::Node* parent, float parentHeight, float top = CONTENT_TOP)
        : parent_(parent), y_(parentHeight / 2 - top) {}

    // y_ is the upper edge of the free space, while a node is placed by its centre, hence the half
    // height. From y_ = 150 a control 36 high gets its centre at 132, and y_ drops by 36 + 20 to
    // 94. Nothing checks for the parent's lower edge, so a stack that is too long runs past it.
    engine::Node* Next(const std::string& name, Vec2 size) {
        engine::Node* node =
            SceneNodes::Place(parent_, name, {0.5f, 0.5f}, {0, y_ - size.y / 2}, size);
        y_ -= size.y + GAP;
        return node;
    }
    // The default height suits small and body text; larger type needs its own height, as the
    // balance does with 56 + 24 = 80. Wrapping is off because the column has reserved room for one
    // line only.
    engine::Label* Text(const std::string& name, const std::string& text, float size,
                        Color color = Theme::TEXT, float height = CAPTION_HEIGHT) {
        auto* label = SceneNodes::AddLabel(Next(name, {FIELD_WIDTH, height}), text, size, color,
                                           true, Alignment::MiddleLeft);
        label->SetWrap(false);
        return label;
    }
    // A field with its caption on its top edge.
    engine::InputField*
    Field(const std::string& name, const std::string& caption, const std::string& placeholder,
          engine::InputField::ContentType type = engine::InputField::ContentType::Standard) {
        // The caption takes the upper 36 units and the field the 72 under it. From y_ = 100 the
        // caption spans 100 to 64, the field 64 to -8 with its centre at 28, and the next control
        // starts at -28.
        const float centre = y_ - CAPTION_HEIGHT - FIELD_HEIGHT / 2;
        engine::InputField* field =
            PrefabFormField(parent_, name, caption, placeholder, centre, type);
        y_ -= CAPTION_HEIGHT + FIELD_HEIGHT + GAP;
        return field;
    }
    engine::Button* Primary(const std::string& name, const std::string& text) {
        return Place(PrefabPrimaryButton(parent_, name, text, WIDE_BUTTON));
    }
    engine::Button* Secondary(const std::string& name, const std::string& text) {
        return Place(PrefabSecondaryButton(parent_, name, text, WIDE_BUTTON));
    }
    // Adds space on top of the GAP that already follows each control; Skip(GAP) after a control
    // therefore leaves 40 in all.
    void Skip(float height) { y_ -= height; }

private:
    // The prefab has already made the button a child of parent_, so only its position is set here.
    // Each button uses up 56 + 20 = 76 units of the column.
    engine::Button* Place(engine::Button* button) {
        button->GetNode()->Rect().SetAnchoredPosition({0, y_ - WIDE_BUTTON.y / 2});
        y_ -= WIDE_BUTTON.y + GAP;
        return button;
    }

    engine::Node* parent_;
    // Upper edge of the next control, counted from the parent's centre with up as positive. It
    // only goes down with the sizes used here, so the order of the calls is the order on the
    // screen.
    float y_;
};

// Handles into a tree that the parent node holds; the struct owns nothing and can be dropped once
// the handlers are bound.
struct Screen {
    engine::Node* node = nullptr;
    engine::Node* card = nullptr;
    engine::Button* back = nullptr;
};

// One wallet screen: a titled card without the placeholder art.
Screen WalletCard(engine::Node* parent, const std::string& name, const std::string& title) {
    // The card is looked up by the name the titled panel prefab gives it. The builders place their
    // controls on it without a null check, so a renamed card would break every wallet screen.
    const auto built = PrefabTitledPanel(parent, name, title, "", false,
                                         {WalletScreens::CARD_WIDTH, WalletScreens::CARD_HEIGHT});
    return {built.node, built.node->FindChild("Card"), built.back};
}

// The amount field between its minus and plus buttons.
struct AmountRow {
    engine::InputField* field = nullptr;
    engine::Button* minus = nullptr;
    engine::Button* plus = nullptr;
};
// Takes the column by reference so that the caller's next control lands below the row: the caption
// uses 56 units and the row 92, moving y_ down by 148. A copy would put the next control on top of
// the amount.
AmountRow AmountControls(Column& column) {
    column.Text("Caption - Amount", "Amount", Theme::SMALL, Theme::TEXT_SECONDARY);
    engine::Node* row = column.Next("Amount Row", {FIELD_WIDTH, FIELD_HEIGHT});
    AmountRow result;
    result.minus = PrefabSecondaryButton(row, WalletScreens::MINUS_BUTTON_NAME, "-", STEP_BUTTON);
    // Half of 840 - 72 is 384, which sets the outer edge of each step button flush with the edge
    // of the row.
    result.minus->GetNode()->Rect().SetAnchoredPosition({-(FIELD_WIDTH - STEP_BUTTON.x) / 2, 0});
    result.plus = PrefabSecondaryButton(row, WalletScreens::PLUS_BUTTON_NAME, "+", STEP_BUTTON);
    result.plus->GetNode()->Rect().SetAnchoredPosition({(FIELD_WIDTH - STEP_BUTTON.x) / 2, 0});
    // What remains between the buttons: 840 - 2 * (72 + 20) = 656. The field then ends 328 from
    // the centre and the buttons begin at 348, leaving the usual 20 between them.
    const float width = FIELD_WIDTH - 2 * (STEP_BUTTON.x + GAP);
    result.field =
        PrefabInputField(row, WalletScreens::AMOUNT_INPUT_NAME, "0", {width, FIELD_HEIGHT});
    return result;
}

// Works for any panel type with inputAmount, increamentValue, PositiveValueValidation and
// DifferentValue(bool); here DepositMoney and WithdrawMoney. The field and step are set before the
// handlers are added, so no handler can run with them missing.
template <class Panel> void BindAmount(Panel* panel, const AmountRow& row) {
    panel->inputAmount = row.field;
    panel->increamentValue = WalletScreens::AMOUNT_STEP;
    // The new text is ignored: the validation takes no argument and has to read the field through
    // inputAmount.
    row.field->onValueChanged.Add(
        panel, [panel](const std::string&) { panel->PositiveValueValidation(); });
    row.minus->onClick.Add(panel, [panel] { panel->DifferentValue(false); });
    row.plus->onClick.Add(panel, [panel] { panel->DifferentValue(true); });
}

// The card's menu: each button passes its tap to the matching BalancePanel method, and the choice
// of the next screen stays out of this layout. The balance label shows "0 " until the panel writes
// to it.
BalancePanel* BuildBalance(engine::Node* wallet) {
    const Screen screen = WalletCard(wallet, WalletScreens::BALANCE_PANEL_NAME, "WALLET");
    Column column(screen.card, WalletScreens::CARD_HEIGHT);
    column.Text("Caption - Balance", "Current balance", Theme::BODY, Theme::TEXT_SECONDARY);
    engine::Label* balance =
        column.Text("Text - Balance", "0 ", Theme::BIG, Theme::SUCCESS, Theme::BIG + 24);
    column.Skip(GAP);
    engine::Button* add = column.Primary(WalletScreens::ADD_MONEY_BUTTON_NAME, "ADD MONEY");
    engine::Button* withdraw = column.Secondary(WalletScreens::WITHDRAW_BUTTON_NAME, "WITHDRAW");
    engine::Button* winnings = column.Secondary(WalletScreens::WINNINGS_BUTTON_NAME, "MY WINNINGS");
    engine::Button* history =
        column.Secondary(WalletScreens::HISTORY_BUTTON_NAME, "TRANSACTION HISTORY");
    engine::Button* bank = column.Secondary(WalletScreens::BANK_BUTTON_NAME, "BANK ACCOUNT & ID");

    auto* panel = screen.node->AddComponent<BalancePanel>();
    panel->txtCurrentBalance = balance;
    screen.back->onClick.Add(panel, [panel] { panel->OnBackButtonTap(); });
    add->onClick.Add(panel, [panel] { panel->OnAddMoneyButtonTap(); });
    withdraw->onClick.Add(panel, [panel] { panel->OnWithdrawButtonTap(); });
    winnings->onClick.Add(panel, [panel] { panel->OnMyWinningsButtonTap(); });
    history->onClick.Add(panel, [panel] { panel->OnTransactionHistoryButtonTap(); });
    bank->onClick.Add(panel, [panel] { panel->OnBankAccountButtonTap(); });
    return panel;
}

// Only collects an amount; there are no payment fields on this card, and PROCEED TO PAY goes
// straight to the panel.
DepositMoney* BuildDeposit(engine::Node* wallet) {
    const Screen screen = WalletCard(wallet, WalletScreens::DEPOSIT_PANEL_NAME, "ADD MONEY");
    Column column(screen.card, WalletScreens::CARD_HEIGHT);
    const AmountRow amount = AmountControls(column);
    column.Text("Text - Note", "You pay on the secure payment page of our payment provider.",
                Theme::SMALL, Theme::TEXT_SECONDARY);
    column.Skip(GAP);
    engine::Button* pay = column.Primary(WalletScreens::PAY_BUTTON_NAME, "PROCEED TO PAY");

    auto* panel = screen.node->AddComponent<DepositMoney>();
    BindAmount(panel, amount);
    screen.back->onClick.Add(panel, [panel] { panel->OnBackButtonTap(); });
    pay->onClick.Add(panel, [panel] { panel->OnProceedToPayButtonTap(); });
    return panel;
}

AddCardDetailsPanel* BuildCardForm(engine::Node* wallet) {
    const Screen screen = WalletCard(wallet, WalletScreens::CARD_PANEL_NAME, "CARD DETAILS");
    // Starts 20 higher than the other cards because this stack is long: a toggle, three fields,
    // the expiry row and the button end 740 below the card's upper edge (140 + 76 + 384 + 84 +
    // 56).
    Column column(screen.card, WalletScreens::CARD_HEIGHT, CONTENT_TOP - GAP);
    engine::Toggle* credit = PrefabToggle(column.Next("Row - Credit Card", {FIELD_WIDTH, 56}),
                                          "Toggle - Credit Card", "Credit card");
    engine::InputField* number = column.Field("Input - Card Number", "Card number", "");
    engine::InputField* holder = column.Field("Input - Card Holder", "Card holder's name", "");
    engine::InputField* cvv =
        column.Field("Input - CVV", "CVV", "", engine::InputField::ContentType::Pin);
    cvv->SetCharacterLimit(4);
    engine::Node* expiry = column.Next("Row - Expiry", {FIELD_WIDTH, 64});
    // Two dropdowns of 410 at -215 and 215 fill the 840 of the row and leave 20 in the middle.
    // Both are created with no options, so the month and year lists have to be filled through the
    // pointers given to the panel.
    engine::Dropdown* month = PrefabDropdown(expiry, "Dropdown - Month", {}, {410, 64});
    month->GetNode()->Rect().SetAnchoredPosition({-215, 0});
    engine::Dropdown* year = PrefabDropdown(expiry, "Dropdown - Year", {}, {410, 64});
    year->GetNode()->Rect().SetAnchoredPosition({215, 0});
    engine::Button* pay = column.Primary("Button - Pay", "PAY");

    auto* panel = screen.node->AddComponent<AddCardDetailsPanel>();
    panel->toggleCreditCard = credit;
    panel->inputCardNumber = number;
    panel->inputCardHolderName = holder;
    panel->inputCardCVV = cvv;
    panel->dropdownMonth = month;
    panel->dropdownYear = year;
    screen.back->onClick.Add(panel, [panel] { panel->OnBackButtonTap(); });
    pay->onClick.Add(panel, [panel] { panel->OnPayButtonTap(); });
    return panel;
}

// The withdrawal form's controls on a card; the caller binds its back button.
WithdrawMoney* WithdrawForm(const Screen& screen) {
    Column column(screen.card, WalletScreens::CARD_HEIGHT);
    const AmountRow amount = AmountControls(column);
    engine::InputField* receiver =
        column.Field(WalletScreens::RECEIVER_INPUT_NAME, "PayPal e-mail, phone or PayPal id", "");
    engine::Label* kinds =
        column.Text("Text - Paypal Withdraw Option", "", Theme::SMALL, Theme::ACCENT);
    column.Skip(GAP);
    engine::Button* confirm = column.Primary(WalletScreens::CONFIRM_WITHDRAW_NAME, "WITHDRAW");

    // The component goes on the screen's own node, beside whatever the caller puts there: for the
    // lobby's panel that node carries both WithdrawPanel and WithdrawMoney.
    auto* panel = screen.node->AddComponent<WithdrawMoney>();
    BindAmount(panel, amount);
    panel->inputPaypalInfo = receiver;
    panel->txtPaypalWithdrawOption = kinds;
    confirm->onClick.Add(panel, [panel] { panel->OnWithdrawButtonTap(); });
    return panel;
}

WithdrawMoney* BuildWithdraw(engine::Node* wallet) {
    const Screen screen = WalletCard(wallet, WalletScreens::WITHDRAW_MONEY_NAME, "WITHDRAW");
    WithdrawMoney* panel = WithdrawForm(screen);
    // Bound here and not in WithdrawForm because the two users of the form send the back button to
    // different components.
    screen.back->onClick.Add(panel, [panel] { panel->OnBackButtonTap(); });
    return panel;
}

MyWinningsPanel* BuildWinnings(engine::Node* wallet) {
    const Screen screen = WalletCard(wallet, WalletScreens::WINNINGS_PANEL_NAME, "MY WINNINGS");
    Column column(screen.card, WalletScreens::CARD_HEIGHT);
    column.Text("Caption - Bingo", "BINGO", Theme::BODY, Theme::ACCENT);
    // Makes one line of the statistics: a card with the caption at the left and the value at the
    // right, both stretched over the tile and inset by 32. It returns only the value label, the
    // part the panel updates. It captures the column by reference, so each call moves the next
    // tile down by 96 + 20 = 116.
    const auto figure = [&](const std::string& name, const std::string& caption) {
        engine::Node* tile = column.Next("Figure - " + name, {FIELD_WIDTH, 96});
        PrefabCard(tile, "Card", {});
        engine::Node* left = SceneNodes::Stretch(tile, "Caption", {32, 0, 0, 0});
        SceneNodes::AddLabel(left, caption, Theme::BODY, Theme::TEXT_SECONDARY, false,
                             Alignment::MiddleLeft);
        engine::Node* right = SceneNodes::Stretch(tile, "Value", {0, 32, 0, 0});
        return SceneNodes::AddLabel(right, "0", Theme::TITLE, Theme::TEXT, true,
                                    Alignment::MiddleRight);
    };
    engine::Label* played = figure("Played", "Games played");
    engine::Label* won = figure("Won", "Games won");
    engine::Label* lost = figure("Lost", "Games lost");
    engine::Label* total = figure("Winnings", "Total winnings");

    auto* panel = screen.node->AddComponent<MyWinningsPanel>();
    panel->txtTotalNumberOfGamePlayed = played;
    panel->txtTotalNumberOfGameWon = won;
    panel->txtTotalNumberOfGameLost = lost;
    panel->txtTotalWinnings = total;
    screen.back->onClick.Add(panel, [panel] { panel->OnBackButtonTap(); });
    return panel;
}

// One transaction row: amount on the left, kind, id, date and game in the middle, the
// status on the right.
engine::Node* TransactionRow(engine::Node* container) {
    engine::Node* node = container->AddChild("PrefabTransactionHistoryDetail");
    // Its component wakes once its fields are set.
    node->SetActive(false);
    // Only the size is set; the row's place in the list is left to the container it is added to.
    node->Rect().SetSizeDelta({WalletScreens::CARD_WIDTH - 120, WalletScreens::ROW_HEIGHT});
    auto* shadowImage =
        PrefabDecoration(node, "Shadow", Pictures::Get()["shadow"], ROW_SHADOW, {6, -6, 10, -10});
    auto* face = SceneNodes::AddImage(SceneNodes::Stretch(node, "Main Panel"),
                                      Pictures::Get()["panel"], ROW_FACE);
    // Adds an empty label anchored to a point of the row, with the position counted from that
    // anchor. The amount, for example, is centred 130 from the left edge and 220 wide, so it
    // covers 20 to 240.
    const auto line = [&](const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                          float textSize, Alignment alignment) {
        return SceneNodes::AddLabel(SceneNodes::Place(node, name, anchor, position, size), "",
                                    textSize, Theme::TEXT, textSize >= Theme::BODY, alignment);
    };
    auto* amount =
        line("Amount", {0, 0.5f}, {130, 0}, {220, 60}, Theme::TITLE, Alignment::MiddleLeft);
    auto* type = line("Type", {0.5f, 1}, {0, -30}, {560, 40}, Theme::BODY, Alignment::MiddleLeft);
    auto* id = line("Id", {0.5f, 0.5f}, {0, 0}, {560, 30}, Theme::SMALL, Alignment::MiddleLeft);
    auto* date = line("Date", {0.5f, 0}, {0, 30}, {560, 30}, Theme::SMALL, Alignment::MiddleLeft);
    auto* game =
        line("Game Name", {1, 1}, {-160, -30}, {280, 30}, Theme::SMALL, Alignment::MiddleRight);
    auto* status =
        line("Status", {1, 0}, {-160, 30}, {280, 30}, Theme::SMALL, Alignment::MiddleRight);
    // Starts hidden, so a row shows no game name unless this node is switched on later.
    game->GetNode()->SetActive(false);

    auto* row = node->AddComponent<PrefabTransactionHistoryDetail>();
    row->txtTransactionAmount = amount;
    row->txtTransactionType = type;
    row->txtStatus = status;
    row->txtGameName = game;
    row->imgMainPanel = face;
    row->imgShadow = shadowImage;
    // Money in fills the row; money out leaves only its outline.
    row->spriteGreenPanel = Pictures::Get()["panel"];
    row->spriteTransparentPanel = Pictures::Get()["field-outline"];
    row->localizationTextTransactionId = id;
    row->localizationTextTransactionDateTime = date;
    // Has to stay after the last field assignment: activating the node earlier would wake the
    // component with null labels and sprites.
    node->SetActive(true);
    return node;
}

TransactionHistoryPanel* BuildHistory(engine::Node* wallet) {
    const Screen screen =
        WalletCard(wallet, WalletScreens::HISTORY_PANEL_NAME, "TRANSACTION HISTORY");
    engine::Button* refresh =
        PrefabIconButton(screen.card, WalletScreens::REFRESH_BUTTON_NAME, "icon-plus", {72, 72});
    auto& rect = refresh->GetNode()->Rect();
    // With anchor and pivot both at the upper right corner, the position is the distance between
    // the two corners: the button sits 36 in from the top and the right of the card at whatever
    // size it has.
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    rect.SetAnchoredPosition({-36, -36});
    engine::ScrollRect* list = PrefabScrollList(
        screen.card, "List - Transactions",
        {WalletScreens::CARD_WIDTH - 96, WalletScreens::CARD_HEIGHT - CONTENT_TOP - 40});
    // The list is 200 shorter than the card (160 + 40) and moved down by 70. Its upper edge is
    // then 100 + 70 = 170 below the card's top, clear of the title, and its lower edge 100 - 70 =
    // 30 above the bottom.
    list->GetNode()->Rect().SetAnchoredPosition({0, -(CONTENT_TOP - 20) / 2});
    engine::Node* empty =
        SceneNodes::Place(screen.card, "Text - No Records", {0.5f, 0.5f}, {0, 0}, {800, 60});
    auto* emptyLabel =
        SceneNodes::AddLabel(empty, "No transactions yet", Theme::BODY, Theme::TEXT_SECONDARY);

    auto* panel = screen.node->AddComponent<TransactionHistoryPanel>();
    panel->txtRecordNotFound = emptyLabel;
    panel->transformTransactionContainer = list->Content();
    // The template is a function and not a node: each call adds a fresh row under the container it
    // is given, which should be the list's content set above.
    panel->prefabTransactionDetail = &TransactionRow;
    screen.back->onClick.Add(panel, [panel] { panel->OnBackButtonTap(); });
    refresh->onClick.Add(panel, [panel] { panel->OnRefreshButtonTap(); });
    return panel;
}

// One document slot: the picture with its cancel button, and the add button beside it.
struct DocumentSlot {
    engine::Node* slot = nullptr;
    engine::Image* image = nullptr;
    engine::Button* cancel = nullptr;
    engine::Node* add = nullptr;
};
// The index runs from 0 to 2, while the node names count from 1. The formula for the position
// centres exactly three slots, so another count needs a new one.
DocumentSlot DocumentSlotAt(engine::Node* row, int index) {
    const std::string number = std::to_string(index + 1);
    const Vec2 size{220, 160};
    // Slots are 220 wide and 260 apart, giving centres at -260, 0 and 260 with 40 between
    // neighbours. The three together take 740 of the row's 840.
    const Vec2 position{(index - 1) * (size.x + 2 * GAP), 0};
    DocumentSlot result;
    engine::Button* add = PrefabSecondaryButton(row, "Button - Add " + number, "+", size);
    add->GetNode()->Rect().SetAnchoredPosition(position);
    result.add = add->GetNode();
    // Has the same position and size as the add button, so the two cover each other. That is why
    // the panel is handed both nodes for each slot, to switch between them.
    result.slot = SceneNodes::Place(row, "Doc" + number + "Img", {0.5f, 0.5f}, position, size);
    SceneNodes::AddImage(result.slot, Pictures::Get()["panel"], Color::White().WithAlpha(0.10f));
    // Created without a picture and inset by 8, so the slot's own face frames whatever picture is
    // set later.
    result.image =
        SceneNodes::AddImage(SceneNodes::Stretch(result.slot, "Picture", {8, 8, 8, 8}), nullptr);
    result.cancel =
        PrefabIconButton(result.slot, "Button - Cancel " + number, "icon-close", {48, 48});
    auto& rect = result.cancel->GetNode()->Rect();
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetAnchoredPosition({-8, -8});
    return result;
}

AddBankAccountPanel* BuildBankAccount(engine::Node* wallet) {
    const Screen screen = WalletCard(wallet, WalletScreens::BANK_PANEL_NAME, "BANK ACCOUNT & ID");
    // The form's two steps are separate nodes stretched over the same card, which lets the panel
    // show one or the other. As each is as large as the card, both columns can use CARD_HEIGHT.
    engine::Node* account = SceneNodes::Stretch(screen.card, "Account Details");
    Column first(account, WalletScreens::CARD_HEIGHT);
    engine::InputField* holder = first.Field("Input - Account Holder", "Account holder's name", "");
    engine::InputField* number = first.Field("Input - Account Number", "Account number", "");
    engine::InputField* sort = first.Field("Input - Sort Code", "Sort code", "");
    first.Skip(GAP);
    engine::Button* next = first.Primary(WalletScreens::NEXT_BUTTON_NAME, "NEXT");

    engine::Node* docs = SceneNodes::Stretch(screen.card, "Upload Docs");
    // Starts at 140 to make room for the document row: three fields (384), the slots (180) and the
    // button (56) end 760 below the card's upper edge.
    Column second(docs, WalletScreens::CARD_HEIGHT, CONTENT_TOP - GAP);
    engine::InputField* name = second.Field("Input - Name", "Name", "");
    engine::InputField* email =
        second.Field("Input - Email", "E-mail", "", engine::InputField::ContentType::EmailAddress);
    engine::InputField* dob = second.Field("Input - Date of Birth", "Date of birth", "dd/mm/yyyy");
    dob->SetReadOnly(true);
    // The date comes from the picker only: a clear button over the field opens it.
    engine::Node* dobHit = SceneNodes::Stretch(dob->GetNode(), WalletScreens::DOB_BUTTON_NAME);
    SceneNodes::AddImage(dobHit, nullptr, Color::Clear());
    auto* dobButton = dobHit->AddComponent<engine::Button>();
    engine::Node* slots = second.Next("Documents", {FIELD_WIDTH, 160});
    DocumentSlot slot[3];
    for (int i = 0; i < 3; ++i) {
        slot[i] = DocumentSlotAt(slots, i);
    }
    engine::Button* submit = second.Primary(WalletScreens::DOCUMENT_SUBMIT_NAME, "SUBMIT");

    auto* panel = screen.node->AddComponent<AddBankAccountPanel>();
    panel->panelAccountDetails = account;
    panel->panelUploadDocs = docs;
    panel->inputAccountHolderName = holder;
    panel->inputAccountNumber = number;
    panel->inputSortCode = sort;
    panel->inputName = name;
    panel->inputEmail = email;
    panel->inputDOB = dob;
    panel->Doc1Img = slot[0].slot;
    panel->Doc2Img = slot[1].slot;
    panel->Doc3Img = slot[2].slot;
    panel->BtnAdd1 = slot[0].add;
    panel->BtnAdd2 = slot[1].add;
    panel->BtnAdd3 = slot[2].add;
    panel->imgDoc1Picture = slot[0].image;
    panel->imgDoc2Picture = slot[1].image;
    panel->imgDoc3Picture = slot[2].image;
    // Built under this screen's node, so it goes away together with the screen.
    panel->photoUtility = ProfileScreens::BuildPhotoTool(screen.node, "DOCUMENT PHOTO", false);
    screen.back->onClick.Add(panel, [panel] { panel->OnBackButtonTap(); });
    next->onClick.Add(panel, [panel] { panel->OnNextButtonTap(); });
    dobButton->onClick.Add(panel, [panel] { panel->OnDOBPickerTap(); });
    submit->onClick.Add(panel, [panel] { panel->OnDocumentSubmitButtonTap(); });
    // Each cancel button has a method of its own, so these three lines must stay matched with
    // Doc1Img to Doc3Img above.
    slot[0].cancel->onClick.Add(panel, [panel] { panel->CancleDoc1(); });
    slot[1].cancel->onClick.Add(panel, [panel] { panel->CancleDoc2(); });
    slot[2].cancel->onClick.Add(panel, [panel] { panel->CancleDoc3(); });
    for (const DocumentSlot& each : slot) {
        // All three add buttons call the same method and pass no slot number, so the panel itself
        // has to work out which slot receives the picture. The handlers capture only the panel,
        // since the slot array is gone when this function returns.
        each.add->GetComponent<engine::Button>()->onClick.Add(
            panel, [panel] { panel->OnPictureButtonTap(); });
    }
    return panel;
}

// The test store's purchase flow: a white sheet with the product, Buy and Cancel.
class TestStoreSheet : public engine::Behaviour, public StoreSheet {
public:
    engine::Label* txtProduct = nullptr;

    // Every call ends in one answer through onClosed: true for Buy, false for Cancel, for a newer
    // request or for the sheet being disabled. txtProduct must be set before the first call.
    void Ask(const StoreProduct& product, std::function<void(bool)> onClosed) override {
        // A sheet that is still up for another product answers that one first as cancelled.
        Finish(false);
        pending = std::move(onClosed);
        txtProduct->SetText(PrefabInAppPurchaseObject::ProductTitle(product.value));
        GetNode()->SetActive(true);
    }
    void Finish(bool bought) {
        // The callback is taken out of pending before the node is deactivated. Deactivating runs
        // OnDisable, which would otherwise find it and report false for a product just bought.
        // With Buy, done is taken, OnDisable sees nothing pending, and done(true) runs once.
        auto done = std::exchange(pending, {});
        GetNode()->SetActive(false);
        if (done) {
            done(bought);
        }
    }

protected:
    // Closed with the shop: the purchase flow ends as cancelled.
    void OnDisable() override {
        // Does nothing after Finish, which has already emptied pending; it answers only when the
        // sheet is disabled from outside while a request is open.
        if (auto done = std::exchange(pending, {})) {
            done(false);
        }
    }
    void OnDestroy() override {
        // Clears the registration only if it is still this sheet's, so destroying an old shop does
        // not remove the sheet of one built after it.
        if (StoreSheet::Current() == this) {
            StoreSheet::SetCurrent(nullptr);
        }
    }

private:
    // Empty whenever no request is open. It is always emptied with std::exchange before being
    // called, so an answer cannot be given twice and the callback may safely start a new request.
    std::function<void(bool)> pending;
};

// The sheet is a child of the shop, so closing the shop disables it too and an open request ends
// as cancelled through OnDisable.
void BuildStoreSheet(engine::Node* shop) {
    engine::Node* node = SceneNodes::Stretch(shop, WalletScreens::STORE_SHEET_NAME);
    SceneNodes::AddImage(node, nullptr, Theme::VEIL);
    engine::Node* card = PrefabPopupCard(node, "Card", STORE_SHEET);
    // The sheet has no title bar, so the column starts at 60 instead of 160: y_ begins at 150 and
    // the button row ends up centred at -30. The 840 wide controls leave 30 at each side of the
    // 900 wide sheet.
    Column column(card, STORE_SHEET.y, 60);
    auto* message =
        column.Text("Text - Message", WalletScreens::STORE_MESSAGE, Theme::BODY, Theme::POPUP_TEXT);
    message->SetAlignment(Alignment::MiddleCenter);
    auto* product = column.Text("Text - Product", "", Theme::TITLE, Theme::POPUP_TEXT, 56);
    product->SetAlignment(Alignment::MiddleCenter);
    column.Skip(GAP);
    engine::Node* buttons = column.Next("Buttons", {FIELD_WIDTH, Theme::BUTTON_HEIGHT});
    engine::Button* cancel =
        PrefabSecondaryButton(buttons, WalletScreens::STORE_CANCEL_NAME, "CANCEL", {360, 56}, true);
    cancel->GetNode()->Rect().SetAnchoredPosition({-200, 0});
    engine::Button* buy = PrefabPrimaryButton(buttons, WalletScreens::STORE_BUY_NAME, "BUY");
    buy->GetNode()->Rect().SetAnchoredPosition({200, 0});

    auto* sheet = node->AddComponent<TestStoreSheet>();
    sheet->txtProduct = product;
    buy->onClick.Add(sheet, [sheet] { sheet->Finish(true); });
    cancel->onClick.Add(sheet, [sheet] { sheet->Finish(false); });
    // Hidden until Ask activates it. No request is pending yet, so the OnDisable this may cause
    // calls nobody.
    node->SetActive(false);
    // Replaces any sheet registered earlier, so the last shop built is the one that answers.
    StoreSheet::SetCurrent(sheet);
}

// The tile has two components: IAPButton runs the purchase, and PrefabInAppPurchaseObject receives
// its outcome. A tap reaches IAPButton::Purchase, whose complete or failed event is then passed to
// the object on the same node.
void ProductTile(engine::Node* row, const StoreProduct& product, Vec2 position) {
    // The product's value is part of the node's name, so products need distinct values for their
    // tiles to be told apart by name.
    const std::string name =
        WalletScreens::PRODUCT_BUTTON_PREFIX + NumberFormat::General(product.value);
    engine::Node* node = SceneNodes::Place(row, name, {0.5f, 0.5f}, position, PRODUCT_TILE);
    SceneNodes::AddImage(node, Pictures::Get()["panel"], Color::White().WithAlpha(0.12f));
    auto* button = node->AddComponent<engine::Button>();
    PrefabDecoration(node, "Icon", Pictures::Get()["icon-chip"], Color::White(), {0.5f, 1},
                     {0, -30}, {120, 120});
    engine::Node* titleNode = SceneNodes::Place(node, "Title", {0.5f, 0}, {0, 40}, {220, 56});
    auto* title = SceneNodes::AddLabel(titleNode, "", Theme::BODY, Theme::TEXT, true);
    title->SetWrap(false);

    auto* object = node->AddComponent<PrefabInAppPurchaseObject>();
    // The title is created empty; the object gets the label and the value that ProductTitle turns
    // into text, the same function the sheet uses, so tile and sheet can name a product alike.
    object->txtProductTitle = title;
    object->productValue = product.value;
    auto* store = node->AddComponent<IAPButton>();
    store->product = product;
    button->onClick.Add(store, [store] { store->Purchase(); });
    store->onPurchaseComplete.Add(object,
                                  [object](const StoreProduct& p) { object->PurchaseComplete(p); });
    store->onPurchaseFailed.Add(object, [object](const StoreProduct& p, const std::string& why) {
        object->PurchaseFail(p, why);
    });
}

} // namespace

// All seven screens are children of the wallet's node, and the WalletPanel component holds a
// pointer to each, which is how one screen can reach another.
WalletPanel* WalletScreens::BuildWalletPanel(engine::Node* lobby) {
    engine::Node* node = SceneNodes::Panel(lobby, WALLET_PANEL_NAME);
    auto* wallet = node->AddComponent<WalletPanel>();
    wallet->balancePanel = BuildBalance(node);
    wallet->depositMoney = BuildDeposit(node);
    wallet->withdrawMoney = BuildWithdraw(node);
    wallet->addCardDetailsPanel = BuildCardForm(node);
    wallet->myWinningsPanel = BuildWinnings(node);
    wallet->transactionHistoryPanel = BuildHistory(node);
    wallet->addBankAccountPanel = BuildBankAccount(node);
    return wallet;
}

WithdrawPanel* WalletScreens::BuildWithdrawPanel(engine::Node* lobby) {
    const Screen screen = WalletCard(lobby, WITHDRAW_PANEL_NAME, "WITHDRAW");
    auto* panel = screen.node->AddComponent<WithdrawPanel>();
    // The returned WithdrawMoney is not kept: its amount and confirm handlers are already bound
    // inside, and only the back button is left, which here goes to WithdrawPanel.
    WithdrawForm(screen);
    screen.back->onClick.Add(panel, [panel] { panel->OnBackButtonTap(); });
    return panel;
}

InAppPurchasePanel* WalletScreens::BuildInAppPurchasePanel(engine::Node* canvas) {
    const auto built =
        PrefabTitledPanel(canvas, SHOP_PANEL_NAME, "CHIP SHOP", "", false, {1200, 640}, true);
    engine::Node* card = built.node->FindChild("Card");
    const auto& products = InAppStore::Products();
    engine::Node* row = SceneNodes::Place(card, "Products", {0.5f, 0.5f}, {0, -40}, {1100, 300});
    const float step = PRODUCT_TILE.x + GAP;
    for (std::size_t i = 0; i < products.size(); ++i) {
        // Centres the row for any number of products: with tiles 260 apart, three land at -260, 0
        // and 260, four at -390, -130, 130 and 390. The conversion to float comes before the
        // halving, as integer division would turn 1.5 into 1 and push four tiles off centre. Four
        // tiles take 1020 of the row's 1100; a fifth would need 1280 and run past the 1200 wide
        // card.
        const float x =
            (static_cast<float>(i) - (static_cast<float>(products.size()) - 1) / 2) * step;
        ProductTile(row, products[i], {x, 0});
    }
    auto* panel = built.node->AddComponent<InAppPurchasePanel>();
    built.back->onClick.Add(panel, [panel] { panel->OnCloseButtonTap(); });
    BuildStoreSheet(built.node);
    return panel;
}
