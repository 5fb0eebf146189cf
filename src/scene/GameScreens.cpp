/*
 * Builds the node trees for the game plan list and for the bingo and pongo game containers, and
 * wires their buttons to the behaviours that handle taps. The plan panel keeps pointers to the two
 * card builders, so its cards are made on demand under the list's content node. Each game
 * container stacks a background, a purchase panel and a play panel, the last built by
 * LiveGameScreens. Code common to both games sits in templates that differ only in the component
 * type they add. Cards, purchase panels and containers are switched off before their component is
 * added, and only the card is switched on again here.
 */
#include "scene/GameScreens.h"

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "game/bingo/BingoGamePanel.h"
#include "game/bingo/BingoGamePlayPanel.h"
#include "game/bingo/BingoGameTicketPurchasePanel.h"
#include "game/pongo/PongoGamePanel.h"
#include "game/pongo/PongoGamePlayPanel.h"
#include "game/pongo/PongoGameTicketPurchasePanel.h"
#include "lobby/GamePlanPanel.h"
#include "lobby/GamePlanTicket.h"
#include "scene/LiveGameScreens.h"
#include "scene/Pictures.h"
#include "scene/PixelCanvas.h"
#include "scene/Prefabs.h"
#include "scene/SceneNodes.h"
#include "scene/Theme.h"
#include "shell/RefreshScrollViewScript.h"

#include <memory>
#include <string>

namespace {

using engine::Alignment;
using engine::Color;
using engine::Vec2;

constexpr float LIST_TOP = 148;
constexpr float LIST_SPACING = 16;
constexpr float TICKET_TEXT_LEFT = 48;
constexpr float OUTLINE = 3;
constexpr float PURCHASE_ROW_GAP = 28;
constexpr Color HIGHLIGHTED_FACE = Color::FromBytes(0x4A, 0x2C, 0x8C);
constexpr float GAME_BLOCK_WIDTH = 280;
constexpr float COUNTDOWN_X = -130;

// The two card backgrounds: the translucent card, and the same with the accent outline.
std::shared_ptr<const engine::Sprite> TicketSprite(bool highlighted) {
    // The border keeps 30 pixels on each side of the 96 pixel picture unstretched, which leaves 96
    // - 30 - 30 = 36 in the middle to stretch over the card. The rounded corners and the outline
    // have to stay within those 30 pixels, or they distort when the card is wider than the
    // picture.
    constexpr int S = 96;
    constexpr float R = Theme::CARD_RADIUS;
    PixelCanvas canvas(S, S);
    // The highlighted face is opaque, so that its shadow stays outside the card.
    const Color face = highlighted ? HIGHLIGHTED_FACE : Theme::CARD;
    canvas.RoundedRect(0, 0, S, S, R, face, face);
    if (highlighted) {
        canvas.RoundedRectOutline(0, 0, S, S, R, OUTLINE, Theme::ACCENT);
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = highlighted ? "plan-ticket-highlighted" : "plan-ticket";
    sprite->texture = canvas.ToTexture();
    sprite->border = {30, 30, 30, 30};
    return sprite;
}

// Drawn once, on the first call, and then shared by every card, so a long list costs no further
// canvases. The returned reference stays valid until the program ends.
const std::shared_ptr<const engine::Sprite>& TicketNormal() {
    static const auto sprite = TicketSprite(false);
    return sprite;
}

const std::shared_ptr<const engine::Sprite>& TicketHighlighted() {
    static const auto sprite = TicketSprite(true);
    return sprite;
}

// Places a node and puts a one-line label on it. Wrapping is off, so a text longer than its box
// doesn't break into a second line that would run into its neighbours. The label is returned so
// that builders can keep it in a behaviour's field.
engine::Label* Text(engine::Node* parent, const std::string& name, const std::string& text,
                    float size, Color color, Vec2 anchor, Vec2 position, Vec2 box, bool bold,
                    Alignment alignment = Alignment::MiddleCenter) {
    engine::Node* node = SceneNodes::Place(parent, name, anchor, position, box);
    auto* label = SceneNodes::AddLabel(node, text, size, color, bold, alignment);
    label->SetWrap(false);
    return label;
}

// The card's left block: the game number over its start time.
void TicketTexts(engine::Node* card, GamePlanTicket& ticket) {
    // The three lines hang from the block's top, middle and bottom, so changing the height of 130
    // changes the gaps between them. The number and the start time begin empty; the caption is
    // fixed and isn't kept.
    engine::Node* block =
        SceneNodes::Place(card, "Game", {0, 0.5f}, {TICKET_TEXT_LEFT, 0}, {GAME_BLOCK_WIDTH, 130});
    Text(block, "Caption", "GAME", Theme::SMALL, Theme::TEXT_SECONDARY, {0, 1}, {0, -10},
         {GAME_BLOCK_WIDTH, 26}, true, Alignment::MiddleLeft);
    ticket.txtGameNumber = Text(block, "Text - Game Number", "", Theme::TITLE, Theme::TEXT,
                                {0, 0.5f}, {0, 2}, {GAME_BLOCK_WIDTH, 44}, true, Alignment::MiddleLeft);
    ticket.txtGameStartTime = Text(block, "Text - Start Time", "", Theme::BODY, Theme::ACCENT,
                                   {0, 0}, {0, 8}, {GAME_BLOCK_WIDTH, 34}, false, Alignment::MiddleLeft);
}

// The countdown in the middle, shown only while the game waits.
void TicketCountdown(engine::Node* card, GamePlanTicket& ticket) {
    engine::Node* panel = SceneNodes::Place(card, "Panel - Time Remaining", {0.5f, 0.5f},
                                            {COUNTDOWN_X, 0}, {440, 130});
    Text(panel, "Caption", "STARTS IN", Theme::SMALL, Theme::TEXT_SECONDARY, {0.5f, 1},
         {0, -10}, {440, 28}, true);
    // Starts with the zero countdown, so the label has a readable text before a first time is set.
    ticket.txtRemainingTime = Text(panel, "Text - Remaining Time", GamePlanTicket::ZERO_COUNTDOWN,
                                   Theme::BIG, Theme::TEXT, {0.5f, 0}, {0, 4}, {440, 68}, true);
    // The ticket gets the whole panel as well as the label, so that the caption can be hidden
    // together with the time.
    ticket.panelTimeRemaining = panel;
}

// Buy, Cancel and Play from the right edge; hidden buttons leave no gap.
void TicketButtons(engine::Node* card, GamePlanTicket& ticket) {
    engine::Node* row = SceneNodes::Place(card, "Buttons", {1, 0.5f}, {-40, 0}, {560, 72});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    // Right alignment without forced expansion packs the visible buttons against the right edge,
    // 20 apart. Width and height control is off so that the buttons keep ACTION_BUTTON_SIZE.
    layout->SetChildAlignment(Alignment::MiddleRight);
    layout->SetSpacing(20);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    // The order of creation is the order from left to right: Buy, Cancel, Play.
    ticket.btnBuy = PrefabPrimaryButton(row, GameScreens::BUY_BUTTON_NAME, "BUY",
                                        GameScreens::ACTION_BUTTON_SIZE);
    ticket.btnCancel = PrefabSecondaryButton(row, GameScreens::CANCEL_BUTTON_NAME, "CANCEL",
                                             GameScreens::ACTION_BUTTON_SIZE);
    ticket.btnPlay = PrefabPrimaryButton(row, GameScreens::PLAY_BUTTON_NAME, "PLAY",
                                         GameScreens::ACTION_BUTTON_SIZE);
    engine::Button* buy = ticket.btnBuy;
    engine::Button* cancel = ticket.btnCancel;
    engine::Button* play = ticket.btnPlay;
    // The handlers hold a plain pointer to the ticket. That works because the ticket is a
    // component of the card that also holds these buttons.
    GamePlanTicket* owner = &ticket;
    buy->onClick.Add(owner, [owner] { owner->OnBuyButtonTap(); });
    cancel->onClick.Add(owner, [owner] { owner->OnCancelButtonTap(); });
    play->onClick.Add(owner, [owner] { owner->OnPlayButtonTap(); });
}

// A card: the shadow behind the background, the texts, the countdown and the buttons. The
// card's behaviour wakes when the node is placed in the active list, so every field is set
// before the node is activated.
template <class T> GamePlanTicket* BuildTicket(engine::Node* container) {
    engine::Node* card = container->AddChild(GameScreens::TICKET_NAME);
    card->SetActive(false);
    card->Rect().SetSizeDelta(GameScreens::TICKET_SIZE);
    // The size delta sets the card's own size; the preferred size tells a layout group above the
    // card how much room to give it. Both must come from TICKET_SIZE to agree.
    auto* element = card->AddComponent<engine::LayoutElement>();
    element->SetPreferredWidth(GameScreens::TICKET_SIZE.x);
    element->SetPreferredHeight(GameScreens::TICKET_SIZE.y);
    // Negative insets push the shadow outside the card: 28 at the left and right, 22 at the top
    // and 34 at the bottom, so it lies 6 lower than the card. It is added before the background in
    // order to be drawn behind it.
    engine::Node* shadow = SceneNodes::Stretch(card, "Shadow", {-28, -28, -22, -34});
    auto* shadowImage = SceneNodes::AddImage(shadow, Pictures::Get()["shadow"]);
    // The shadow reaches past the card's edges, where it would otherwise take touches meant for
    // what lies there.
    shadowImage->SetRaycastTarget(false);
    engine::Node* background = SceneNodes::Stretch(card, "Background");
    auto* backgroundImage = SceneNodes::AddImage(background, TicketNormal());

    auto* ticket = card->AddComponent<T>();
    ticket->imgShadow = shadowImage;
    ticket->imgTicketBackground = backgroundImage;
    // The ticket holds both backgrounds so that it can switch between them without drawing
    // anything.
    ticket->spriteTicketNormal = TicketNormal();
    ticket->spriteTicketHighlighted = TicketHighlighted();
    TicketTexts(card, *ticket);
    TicketCountdown(card, *ticket);
    TicketButtons(card, *ticket);
    // The card starts in its normal look: plain background, no shadow.
    shadow->SetActive(false);
    card->SetActive(true);
    return ticket;
}

// The purchase panel's count row: minus, the count, plus.
void PurchaseCountRow(engine::Node* card, TicketPurchasePanel& panel) {
    engine::Node* row = SceneNodes::Place(card, "Count", {0.5f, 0.5f}, {0, 40}, {520, 110});
    panel.btnDecreaseTicket =
        PrefabSecondaryButton(row, GameScreens::DECREASE_BUTTON_NAME, "-", {96, 96}, true);
    // The buttons stand 190 to either side of the middle. A button 96 wide reaches inwards to 190
    // - 48 = 142 and the field, 240 wide, ends at 120, which leaves a gap of 22.
    panel.btnDecreaseTicket->GetNode()->Rect().SetAnchoredPosition({-190, 0});
    panel.btnIncreaseTicket =
        PrefabSecondaryButton(row, GameScreens::INCREASE_BUTTON_NAME, "+", {96, 96}, true);
    panel.btnIncreaseTicket->GetNode()->Rect().SetAnchoredPosition({190, 0});
    engine::Node* count = SceneNodes::Place(row, "Text - Ticket Count", {0.5f, 0.5f}, {0, 0},
                                            {240, 96});
    SceneNodes::AddImage(count, Pictures::Get()["field"], Theme::POPUP_TEXT.WithAlpha(0.06f));
    engine::Node* text = SceneNodes::Stretch(count, "Text");
    panel.txtTicketCount = SceneNodes::AddLabel(text, "", Theme::BIG, Theme::POPUP_TEXT, true);
}

// The white purchase panel, centred below the top bar. The caller adds no component: the
// panel of the kind is added here and its fields wired.
template <class T> T* BuildPurchasePanel(engine::Node* container) {
    // The inset at the top keeps the panel below the top bar, so the bar stays uncovered while
    // tickets are bought.
    engine::Node* node = SceneNodes::Stretch(container, GameScreens::PURCHASE_PANEL_NAME,
                                             {0, 0, static_cast<int>(Theme::TOP_BAR_HEIGHT), 0});
    // Switched off before the component is added, so its fields can be wired before it wakes.
    // Unlike a card, the panel is left closed.
    node->SetActive(false);
    engine::Node* card = PrefabPopupCard(node, "Card", GameScreens::PURCHASE_SIZE);
    // Leaves a margin of 48 on each side of the card for centred texts.
    const float width = GameScreens::PURCHASE_SIZE.x - 96;
    Text(card, "Title", "BUY TICKETS", Theme::TITLE, Theme::POPUP_TEXT, {0.5f, 1}, {0, -52},
         {width, 56}, true);
    auto* panel = node->AddComponent<T>();
    panel->txtGameNumber = Text(card, "Text - Game Number", "", Theme::BODY,
                                Theme::POPUP_TEXT.WithAlpha(0.7f), {0.5f, 1}, {0, -104},
                                {width, 40}, false);
    PurchaseCountRow(card, *panel);
    panel->txtPrice = Text(card, "Text - Price", "", Theme::BODY, Theme::POPUP_TEXT, {0.5f, 0.5f},
                           {0, -50}, {width, 44}, true);
    // Follows the price line: -50 for its position, -44 for its height and half the row gap, -14,
    // give -108. Moving or resizing the price means changing this sum too.
    panel->txtNote = Text(card, "Text - Note", "", Theme::SMALL, Theme::POPUP_TEXT.WithAlpha(0.7f),
                          {0.5f, 0.5f}, {0, -50 - 44 - PURCHASE_ROW_GAP / 2}, {width, 36}, false);
    panel->btnBuy =
        PrefabPrimaryButton(card, GameScreens::BUY_TICKETS_BUTTON_NAME, "BUY", {300, 56});
    panel->btnBuy->GetNode()->Rect().SetAnchoredPosition({170, -200});
    // The panel has no field for this button; the handler added below is its only link to the
    // panel.
    engine::Button* close =
        PrefabSecondaryButton(card, GameScreens::CLOSE_BUTTON_NAME, "CLOSE", {300, 56}, true);
    close->GetNode()->Rect().SetAnchoredPosition({-170, -200});

    // True counts one way and false the other: plus and minus share one method, so any limits on
    // the count can be kept in one place.
    panel->btnIncreaseTicket->onClick.Add(panel, [panel] { panel->ModifyTicketCount(true); });
    panel->btnDecreaseTicket->onClick.Add(panel, [panel] { panel->ModifyTicketCount(false); });
    panel->btnBuy->onClick.Add(panel, [panel] { panel->OnBuyButtonTap(); });
    close->onClick.Add(panel, [panel] { panel->OnCloseButtonTap(); });
    return panel;
}

// A container over the whole canvas: the game background behind its two panels.
engine::Node* ContainerNode(engine::Node* canvas, const std::string& name,
                            engine::Image** background) {
    // The container stays inactive on return, so callers can add panels and their component and
    // set its fields before anything wakes. The background image goes back through the out
    // parameter because the container's behaviour keeps it.
    engine::Node* node = SceneNodes::Stretch(canvas, name);
    node->SetActive(false);
    // Added first, so that the panels added later are drawn over it.
    engine::Node* art = SceneNodes::Stretch(node, "Background");
    *background = SceneNodes::AddImage(art, Pictures::Get().Background(1));
    (*background)->SetRaycastTarget(false);
    return node;
}

} // namespace

GamePlanPanel* GameScreens::BuildGamePlanPanel(engine::Node* lobby) {
    const auto built =
        PrefabTitledPanel(lobby, GAME_PLAN_PANEL_NAME, "GAME PLAN", "", false, PLAN_CARD_SIZE);
    // The name must match the one PrefabTitledPanel gives its card, as the list and the empty
    // message are built under the node found here.
    engine::Node* card = built.node->FindChild("Card");
    engine::ScrollRect* list = PrefabScrollList(card, "List", {TICKET_SIZE.x + 40, 0}, LIST_SPACING);
    auto& rect = list->GetNode()->Rect();
    // Anchored to the card's bottom and top, the list grows with the card. The size delta of -(148
    // + 24) = -172 makes it that much shorter than the card; with the pivot at the bottom and the
    // position at 24, it ends 24 above the lower edge and 148 below the upper one.
    rect.SetAnchors({0.5f, 0}, {0.5f, 1});
    rect.SetPivot({0.5f, 0});
    rect.SetSizeDelta({TICKET_SIZE.x + 40, -(LIST_TOP + 24)});
    rect.SetAnchoredPosition({0, 24});
    engine::Label* empty = Text(card, RECORDS_NOT_FOUND_NAME, "No games are scheduled right now",
                                Theme::BODY, Theme::TEXT_SECONDARY, {0.5f, 0.5f}, {0, -40},
                                {TICKET_SIZE.x, 60}, false);
    // Hidden at first, so the message doesn't show before the plan has decided that there are no
    // games.
    empty->GetNode()->SetActive(false);

    auto* scroll = built.node->AddComponent<RefreshScrollViewScript>();
    scroll->scrollRect = list;
    auto* plan = built.node->AddComponent<GamePlanPanel>();
    plan->txtRecordsNotFound = empty;
    plan->transformContainer = list->Content();
    plan->refreshScrollViewScript = scroll;
    // The plan gets functions instead of ready nodes: a call with a container builds one new card
    // there. Both share one signature and return the base type, so cards of either game can be
    // handled alike.
    plan->prefabBingoGamePlanTicket = &BuildBingoGamePlanTicket;
    plan->prefabPongoGamePlanTicket = &BuildPongoGamePlanTicket;
    built.back->onClick.Add(plan, [plan] { plan->OnBackButtonTap(); });
    return plan;
}

GamePlanTicket* GameScreens::BuildBingoGamePlanTicket(engine::Node* container) {
    return BuildTicket<PrefabBingoGamePlanTicket>(container);
}

GamePlanTicket* GameScreens::BuildPongoGamePlanTicket(engine::Node* container) {
    return BuildTicket<PrefabPongoGamePlanTicket>(container);
}

BingoGamePanel* GameScreens::BuildBingoGamePanel(engine::Node* canvas) {
    engine::Image* background = nullptr;
    engine::Node* node = ContainerNode(canvas, BINGO_GAME_PANEL_NAME, &background);
    auto* purchase = BuildPurchasePanel<BingoGameTicketPurchasePanel>(node);
    BingoGamePlayPanel* play = BuildBingoGamePlayPanel(node);
    // The container's behaviour is added last, when both panels exist, and is wired while the node
    // is still inactive.
    auto* container = node->AddComponent<BingoGamePanel>();
    container->imgBackground = background;
    container->bingoGameTicketPurchasePanel = purchase;
    container->bingoGamePlayPanel = play;
    return container;
}

// Takes the same steps as the bingo container, with the pongo panels; a change to the order or
// wiring in one usually belongs in the other.
PongoGamePanel* GameScreens::BuildPongoGamePanel(engine::Node* canvas) {
    engine::Image* background = nullptr;
    engine::Node* node = ContainerNode(canvas, PONGO_GAME_PANEL_NAME, &background);
    auto* purchase = BuildPurchasePanel<PongoGameTicketPurchasePanel>(node);
    PongoGamePlayPanel* play = BuildPongoGamePlayPanel(node);
    auto* container = node->AddComponent<PongoGamePanel>();
    container->imgBackground = background;
    container->pongoGameTicketPurchasePanel = purchase;
    container->pongoGamePlayPanel = play;
    return container;
}

// Forwards to LiveGameScreens, which builds the live screen, so callers can get the play panel
// here without knowing that class.
BingoGamePlayPanel* GameScreens::BuildBingoGamePlayPanel(engine::Node* container) {
    return LiveGameScreens::BuildBingoGamePlayPanel(container);
}

PongoGamePlayPanel* GameScreens::BuildPongoGamePlayPanel(engine::Node* container) {
    return LiveGameScreens::BuildPongoGamePlayPanel(container);
}
