/*
 * Assembles three screens out of nodes and prefabs: the lobby, the top bar and the hall chooser. A
 * builder lays out the child nodes, adds the screen's component to the root node and then fills
 * that component's public fields with the widgets it has to change later. Taps are connected to
 * component methods, so the builders keep no state of their own and decide nothing about what a
 * tap does. The lobby and the top bar are switched off before they are filled and are returned
 * hidden. The small helpers at the top make the pieces that repeat: game tiles, menu rows and
 * balance pills.
 */
#include "scene/LobbyScreens.h"

#include "engine/Node.h"
#include "engine/Widgets.h"
#include "lobby/GamePlanPanel.h"
#include "lobby/LobbyGameSelection.h"
#include "lobby/LobbyPanel.h"
#include "lobby/SelectHallDropDown.h"
#include "lobby/TopBarPanel.h"
#include "scene/AccountScreens.h"
#include "scene/GameScreens.h"
#include "scene/Pictures.h"
#include "scene/Prefabs.h"
#include "scene/SceneNodes.h"
#include "scene/Theme.h"
#include "scene/WalletScreens.h"
#include "shell/MyExtension.h"

#include <array>
#include <string>

namespace {

using engine::Alignment;
using engine::Color;

constexpr engine::Vec2 BAR_BUTTON = {Theme::BAR_ICON_BUTTON, Theme::BAR_ICON_BUTTON};

// A game tile: the ball art over a violet face with an accent edge, the caption under it.
engine::Button* GameTile(engine::Node* parent, const char* name, const char* caption, float x) {
    // The glow is a child of the parent, not of the tile, and is added first. As an earlier
    // sibling it stays behind the tile, and at 1000 by 760 it reaches well past the 600 by 400
    // face.
    PrefabDecoration(parent, std::string("Glow - ") + caption, Pictures::Get()["glow"],
                     Theme::ACCENT.WithAlpha(0.16f), {0.5f, 0.5f}, {x, 0}, {1000, 760});
    engine::Node* node = SceneNodes::Place(parent, name, {0.5f, 0.5f}, {x, 0}, {600, 400});
    SceneNodes::AddImage(node, Pictures::Get()["panel"], Theme::TILE_FACE);
    // The button sits on the same node as the face image, so the whole face takes the tap and not
    // just the caption.
    auto* button = node->AddComponent<engine::Button>();
    PrefabDecoration(node, "Edge", Pictures::Get()["field-outline"],
                     Theme::ACCENT.WithAlpha(0.85f));
    PrefabDecoration(node, "Shine", Pictures::Get()["glow"], Color::White().WithAlpha(0.14f),
                     {0.5f, 1}, {0, -20}, {520, 240});

    struct BallArt {
        int number;
        const char* color;
        float x, y, size;
    };
    // The order matters: later balls are later siblings and lie in front. Ball 38 comes last
    // because it overlaps its neighbours: at size 150 it spans -75 to 75, while ball 22, centred
    // on -108 with size 116, reaches to -50.
    const std::array<BallArt, 5> balls{{
        {7, "blue", -200, 34, 104},
        {22, "red", -108, 58, 116},
        {45, "green", 108, 58, 116},
        {61, "white", 200, 34, 104},
        {38, "purple", 0, 66, 150},
    }};
    for (const BallArt& art : balls) {
        engine::Image* ball =
            PrefabBall(node, "Ball " + std::to_string(art.number), art.number, art.color, art.size);
        // PrefabBall takes the size but no position, so the ball is moved to its place afterwards.
        ball->GetNode()->Rect().SetAnchoredPosition({art.x, art.y});
    }
    engine::Node* captionNode = SceneNodes::Place(node, "Caption", {0.5f, 0}, {0, 44}, {560, 80});
    SceneNodes::AddLabel(captionNode, caption, Theme::BIG, Theme::ACCENT, true)->SetWrap(false);
    return button;
}

// A row of the top bar's menu: a full-width strip with its caption and an optional dot.
engine::Button* MenuRow(engine::Node* list, const std::string& name, const std::string& text,
                        const Color* dot = nullptr) {
    // The width of 404 is the list's 420 less the 8 of padding on either side, so a change to the
    // list's width or padding has to be repeated here.
    engine::Node* node = list->AddChild(name);
    node->Rect().SetSizeDelta({404, LobbyScreens::MENU_ROW_HEIGHT});
    // The same height is given twice: the size delta sets the row's rectangle, and the layout
    // element tells the column how much room to reserve for it.
    node->AddComponent<engine::LayoutElement>()->SetPreferredHeight(LobbyScreens::MENU_ROW_HEIGHT);
    // An image without sprite or colour shows nothing but gives the button a full-width area that
    // takes taps, beside the caption as well as on it.
    SceneNodes::AddImage(node, nullptr, Color::Clear());
    auto* button = node->AddComponent<engine::Button>();
    // The right inset of 72 keeps the caption clear of the dot, which is 20 wide and sits 32 in
    // from the right edge. Rows without a dot keep the same inset, so their captions line up.
    engine::Node* caption = SceneNodes::Stretch(node, "Text", {32, 72, 0, 0});
    SceneNodes::AddLabel(caption, text, Theme::BODY, Theme::TEXT, false, Alignment::MiddleLeft)
        ->SetWrap(false);
    // A null dot means a plain row; only the two sound rows pass a colour.
    if (dot != nullptr) {
        PrefabDecoration(node, "Indicator", Pictures::Get()["circle"], *dot, {1, 0.5f}, {-32, 0},
                         {20, 20});
    }
    return button;
}

// One of the two balance pills: an icon and the amount.
engine::Label* BalancePill(engine::Node* group, const std::string& name, const std::string& icon,
                           float x) {
    engine::Node* pill = SceneNodes::Place(group, name, {0, 0.5f}, {x, 0}, {240, 64});
    SceneNodes::AddImage(pill, Pictures::Get()["panel"], Color::White().WithAlpha(0.10f));
    engine::Node* iconNode = SceneNodes::Place(pill, "Icon", {0, 0.5f}, {10, 0}, {48, 48});
    // The icon name is a key into the shared pictures, so it must be one that Pictures knows.
    auto* image = SceneNodes::AddImage(iconNode, Pictures::Get()[icon]);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    // The left inset of 72 clears the icon, whose offset of 10 and width of 48 end at 58, and
    // leaves a gap of 14.
    engine::Node* text = SceneNodes::Stretch(pill, "Amount", {72, 20, 0, 0});
    // The amount starts as "0" and the label is returned, because the top bar component writes the
    // real balance into it later.
    auto* label =
        SceneNodes::AddLabel(text, "0", Theme::BODY, Theme::TEXT, true, Alignment::MiddleLeft);
    label->SetWrap(false);
    return label;
}

} // namespace

LobbyPanel* LobbyScreens::BuildLobbyPanel(engine::Node* canvas) {
    // The top inset equals the bar's height, so the lobby begins where the top bar ends and the
    // two do not overlap.
    engine::Node* node =
        SceneNodes::Stretch(canvas, LOBBY_PANEL_NAME, {0, 0, static_cast<int>(TOP_BAR_HEIGHT), 0});
    // Switched off before anything is added, so the caller receives a complete but hidden lobby
    // and chooses when to show it.
    node->SetActive(false);

    engine::Node* selectionNode = SceneNodes::Panel(node, "LobbyGameSelection");
    engine::Node* heading =
        SceneNodes::Place(selectionNode, "Heading", {0.5f, 0.5f}, {0, 290}, {1200, 64});
    SceneNodes::AddLabel(heading, "CHOOSE YOUR GAME", Theme::TITLE, Theme::TEXT_SECONDARY, true)
        ->SetWrap(false);
    // With tiles 600 wide, centres at -340 and 340 leave a gap of 80 between them.
    constexpr float TILE_X = 340;
    engine::Button* bingo = GameTile(selectionNode, BINGO_BUTTON_NAME, "BINGO", -TILE_X);
    engine::Button* pongo = GameTile(selectionNode, PONGO_BUTTON_NAME, "PONGO", TILE_X);
    // The component is added before the taps are connected because the callbacks capture its
    // pointer.
    auto* selection = selectionNode->AddComponent<LobbyGameSelection>();
    bingo->onClick.Add(selection, [selection] { selection->OnBingoGameButtonTap(); });
    pongo->onClick.Add(selection, [selection] { selection->OnPongoGameButtonTap(); });

    auto* lobby = node->AddComponent<LobbyPanel>();
    lobby->lobbyGameSelection = selection;
    // These three panels are built after the game selection and under the same node. They are
    // therefore later siblings, in front of the selection when shown, and they disappear with the
    // lobby when its node is switched off.
    lobby->gamePlanPanel = GameScreens::BuildGamePlanPanel(node);
    lobby->walletPanel = WalletScreens::BuildWalletPanel(node);
    lobby->withdrawPanel = WalletScreens::BuildWithdrawPanel(node);
    return lobby;
}

// Builds the bar across the top of the canvas together with its drop-down menu, then gives the
// TopBarPanel component the parts it updates. The menu is a child of the bar, so hiding the bar
// hides an open menu too.
TopBarPanel* LobbyScreens::BuildTopBarPanel(engine::Node* canvas) {
    engine::Node* node = SceneNodes::Place(canvas, "TopBarPanel", {0.5f, 1}, {0, 0},
                                           {Theme::CANVAS_WIDTH, TOP_BAR_HEIGHT});
    node->SetActive(false);
    SceneNodes::AddImage(node, nullptr, Theme::TOP_BAR_FACE);
    PrefabDecoration(node, "Edge", nullptr, Theme::ACCENT.WithAlpha(0.45f), {0.5f, 0}, {0, 0},
                     {Theme::CANVAS_WIDTH, 2});

    // The balance group; MoveBalancePanel sets its offset from the left edge.
    engine::Node* balance =
        SceneNodes::Place(node, "Balance", {0, 0.5f},
                          {TopBarPanel::BALANCE_OFFSET_WITHOUT_BACK_BUTTON, 0}, {496, 72});
    // The pills are 240 wide and start 256 apart, which leaves a gap of 16 and fills the group's
    // width exactly: 256 + 240 = 496.
    engine::Label* currency = BalancePill(balance, "RealMoney", "icon-dollar", 0);
    engine::Label* chips = BalancePill(balance, "Points", "icon-chip", 256);

    engine::Node* logo = PrefabGameLogo(node, "Logo", 76);
    // The logo node gets a transparent image of its own so that the bar has one to fill through
    // imgGameLogo. It ignores taps because it is decoration.
    auto* logoImage = SceneNodes::AddImage(logo, nullptr, Color::Clear());
    logoImage->SetRaycastTarget(false);
    // The glow is looked up by name and the result is used unchecked, so PrefabGameLogo has to
    // keep a child called "Glow" that carries an image.
    auto* glow = logo->FindChild("Glow")->GetComponent<engine::Image>();

    // The caption's group (two levels above the label) is hidden while the caption is empty.
    engine::Node* gameType = SceneNodes::Place(node, "GameType", {0.5f, 0.5f}, {350, 0}, {220, 52});
    SceneNodes::AddImage(gameType, Pictures::Get()["pill"], Theme::ACCENT.WithAlpha(0.2f));
    // This middle level is needed: it makes GameType the grandparent of the label, which is the
    // node that gets hidden. Removing it would shift that to a different node.
    engine::Node* gameTypeBox = SceneNodes::Stretch(gameType, "Box", {16, 16, 0, 0});
    engine::Node* gameTypeText = SceneNodes::Stretch(gameTypeBox, "Caption");
    auto* caption = SceneNodes::AddLabel(gameTypeText, "", Theme::SMALL, Theme::ACCENT, true);
    caption->SetWrap(false);

    engine::Node* row = SceneNodes::Place(node, "Buttons", {1, 0.5f}, {-32, 0}, {480, 88});
    PrefabRow(row, 20, Alignment::MiddleRight);
    engine::Button* addChips = PrefabIconButton(row, "Button - Add Chips", "icon-plus", BAR_BUTTON);
    engine::Button* wallet = PrefabIconButton(row, "Button - Wallet", "icon-wallet", BAR_BUTTON);
    engine::Button* notification =
        PrefabIconButton(row, "Button - Notification", "icon-bell", BAR_BUTTON);
    engine::Button* menuButton = PrefabIconButton(row, MENU_BUTTON_NAME, "icon-menu", BAR_BUTTON);

    // The menu covers the whole canvas: a tap beside the list closes it.
    engine::Node* menu =
        SceneNodes::Stretch(node, TopBarPanel::MENU_PANEL_NAME,
                            {0, 0, 0, -static_cast<int>(Theme::CANVAS_HEIGHT - TOP_BAR_HEIGHT)});
    // The menu hangs under the bar, so a plain stretch would cover just the bar. The negative
    // bottom inset extends it by the rest of the canvas: with a bar of 100 on a canvas of 1080 the
    // inset would be -980 and the menu 1080 high. The clear image makes that whole area take taps.
    SceneNodes::AddImage(menu, nullptr, Color::Clear());
    auto* outside = menu->AddComponent<engine::Button>();
    // Measured from the top of the menu, which is also the top of the bar. The offset is 4 less
    // than the bar's height, so the list tucks slightly into the bar instead of hanging free below
    // it.
    engine::Node* list =
        SceneNodes::Place(menu, "List", {1, 1}, {-24, -(TOP_BAR_HEIGHT - 4)}, {420, 400});
    SceneNodes::AddImage(list, Pictures::Get()["panel"], Theme::OVERLAY_FACE);
    PrefabColumn(list, 0, {8, 8, 12, 12}, true);
    engine::Button* games = MenuRow(list, MENU_GAMES_NAME, "Games");
    engine::Button* withdraw = MenuRow(list, MENU_WITHDRAW_NAME, "Withdraw");
    engine::Button* profile = MenuRow(list, MENU_PROFILE_NAME, "Profile");
    engine::Button* settings = MenuRow(list, MENU_SETTINGS_NAME, "Settings");
    // Both sound rows are built, with the same handler. The bar receives their nodes as
    // objectSoundOn and objectSoundOff, so which one shows is its decision and not made here.
    engine::Button* soundOn =
        MenuRow(list, TopBarPanel::SOUND_ON_BUTTON_NAME, "Sound On", &Theme::SUCCESS);
    engine::Button* soundOff =
        MenuRow(list, TopBarPanel::SOUND_OFF_BUTTON_NAME, "Sound Off", &Theme::FAILURE);
    engine::Button* logout = MenuRow(list, MENU_LOGOUT_NAME, "Logout");

    auto* bar = node->AddComponent<TopBarPanel>();
    bar->txtGameType = caption;
    bar->txtChips = chips;
    bar->txtCurrency = currency;
    bar->panelMenu = menu;
    // This is the address of the balance node's own rectangle, so it is valid for as long as that
    // node exists.
    bar->rectTransformBalancePanel = &balance->Rect();
    bar->btnMyWallet = wallet;
    bar->btnAddChips = addChips;
    bar->btnNotification = notification;
    bar->objectSoundOn = soundOn->GetNode();
    bar->objectSoundOff = soundOff->GetNode();
    bar->imgGameLogo = logoImage;
    bar->imgGlow = glow;

    // The callbacks hold the bar as a plain pointer. The buttons are descendants of the bar's own
    // node, so they belong to the same tree as the component they call.
    menuButton->onClick.Add(bar, [bar] { bar->OnMenuButtonTap(); });
    outside->onClick.Add(bar, [bar] { bar->OnCloseMenuButtonTap(); });
    wallet->onClick.Add(bar, [bar] { bar->OnWalletButtonTap(); });
    addChips->onClick.Add(bar, [bar] { bar->OnAddChipsButtonTap(); });
    notification->onClick.Add(bar, [bar] { bar->OnNotificationButtonTap(); });
    games->onClick.Add(bar, [bar] { bar->OnGamesButtonTap(); });
    withdraw->onClick.Add(bar, [bar] { bar->OnWithdrawButtonTap(); });
    profile->onClick.Add(bar, [bar] { bar->OnProfileButtonTap(); });
    settings->onClick.Add(bar, [bar] { bar->OnSettingButtonTap(); });
    soundOn->onClick.Add(bar, [bar] { bar->OnSoundButtonTap(); });
    soundOff->onClick.Add(bar, [bar] { bar->OnSoundButtonTap(); });
    logout->onClick.Add(bar, [bar] { bar->OnLogoutButtonTap(); });
    return bar;
}

SelectHallDropDown* LobbyScreens::BuildSelectHallDropDown(engine::Node* canvas) {
    engine::Node* node = SceneNodes::Panel(canvas, "SelectHallDropDown");
    SceneNodes::AddImage(node, nullptr, Theme::VEIL);
    engine::Node* card = PrefabPopupCard(node, "Card", {760, 340});
    engine::Node* captionNode = SceneNodes::Place(card, "Caption", {0.5f, 1}, {0, -40}, {600, 56});
    auto* caption =
        SceneNodes::AddLabel(captionNode, "Select hall", Theme::TITLE, Theme::POPUP_TEXT, true);
    caption->SetWrap(false);
    // The list of halls is empty at this point; the chooser gets the dropdown through dropHall.
    engine::Dropdown* halls = PrefabDropdown(card, "Dropdown - Hall", {}, {600, 72});
    halls->GetNode()->Rect().SetAnchoredPosition({0, -10});
    // The dropdown sits on a white card: dark caption.
    halls->CaptionLabel()->SetColor(Theme::POPUP_TEXT);
    halls->GetNode()->GetComponent<engine::Image>()->SetColor(Theme::POPUP_TEXT.WithAlpha(0.08f));
    engine::Button* close = PrefabSecondaryButton(card, "Button - Close", "CLOSE", {300, 56}, true);
    // Positions count from the card's centre. Half the card is 170 high, so a button 56 high
    // centred on -116 ends at -144 and leaves a margin of 26.
    close->GetNode()->Rect().SetAnchoredPosition({0, -116});

    auto* chooser = node->AddComponent<SelectHallDropDown>();
    chooser->tmpLabel = caption;
    chooser->dropHall = halls;
    halls->onValueChanged.Add(chooser, [chooser](int index) { chooser->OnHallSelected(index); });
    // Closing goes through the shared helper with the chooser itself as argument, not through a
    // method of the chooser.
    close->onClick.Add(chooser, [chooser] { MyExtension::Close(chooser); });
    return chooser;
}
