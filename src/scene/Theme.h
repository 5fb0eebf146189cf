#pragma once
// The screen design layer: every panel's node tree and widgets, built in code on the 1920x1080
// reference canvas, the templates ("prefabs") they are made of and the pictures the client
// draws for itself at start. Theme holds the one look of the client: palette and type sizes.

#include "engine/Color.h"

struct Theme {
    static constexpr float CANVAS_WIDTH = 1920;
    static constexpr float CANVAS_HEIGHT = 1080;

    static constexpr engine::Color BACKGROUND_TOP = engine::Color::FromBytes(0x1B, 0x11, 0x42);
    static constexpr engine::Color BACKGROUND_BOTTOM = engine::Color::FromBytes(0x3A, 0x1C, 0x71);
    static constexpr engine::Color POPUP_TEXT = engine::Color::FromBytes(0x22, 0x19, 0x4D);
    static constexpr engine::Color ACCENT = engine::Color::FromBytes(0xFE, 0xDB, 0x39);
    static constexpr engine::Color SUCCESS = engine::Color::FromBytes(0x6C, 0xFF, 0x00);
    static constexpr engine::Color FAILURE = engine::Color::FromBytes(0xFF, 0x17, 0x17);
    static constexpr engine::Color PENDING = engine::Color::FromBytes(0xFF, 0xE8, 0x00);
    static constexpr engine::Color TEXT = engine::Color::FromBytes(0xF4, 0xF1, 0xFF);
    static constexpr engine::Color TEXT_SECONDARY = engine::Color::FromBytes(0xB9, 0xAE, 0xE8);
    static constexpr engine::Color PRIMARY_FROM = engine::Color::FromBytes(0xFF, 0x3D, 0x8B);
    static constexpr engine::Color PRIMARY_TO = engine::Color::FromBytes(0xFF, 0x7A, 0x3D);
    static constexpr engine::Color VEIL = engine::Color::FromBytes(0, 0, 0, 140);
    static constexpr engine::Color CARD = engine::Color::FromBytes(255, 255, 255, 20);
    // The face of what opens over another screen (menus, overlay panels, the tray), so that
    // it stays readable over anything.
    static constexpr engine::Color OVERLAY_FACE = engine::Color::FromBytes(0x2A, 0x19, 0x60, 250);
    static constexpr engine::Color TOP_BAR_FACE = engine::Color::FromBytes(0x16, 0x0D, 0x38, 240);
    static constexpr engine::Color TILE_FACE = engine::Color::FromBytes(0x4B, 0x23, 0x8F);
    static constexpr engine::Color TOP_MENU_GLOW = engine::Color::FromBytes(0xC8, 0x9B, 0xFF, 110);

    static constexpr engine::Color BALL_BLUE = engine::Color::FromBytes(0x2F, 0x7B, 0xFF);
    static constexpr engine::Color BALL_RED = engine::Color::FromBytes(0xFF, 0x3B, 0x3B);
    static constexpr engine::Color BALL_WHITE = engine::Color::FromBytes(0xF5, 0xF5, 0xF5);
    static constexpr engine::Color BALL_GREEN = engine::Color::FromBytes(0x2F, 0xCB, 0x5A);
    static constexpr engine::Color BALL_OTHER = engine::Color::FromBytes(0xA2, 0x59, 0xFF);

    static constexpr float SMALL = 22;
    static constexpr float BODY = 28;
    static constexpr float TITLE = 36;
    static constexpr float BIG = 56;
    static constexpr float SPLASH = 72;
    static constexpr float TICKET_NUMBER = 40;

    static constexpr float BUTTON_HEIGHT = 56;
    static constexpr float BUTTON_WIDTH = 360;
    static constexpr float ICON_BUTTON = 88;
    static constexpr float BAR_ICON_BUTTON = 80;
    static constexpr float BACK_BUTTON = 72;
    static constexpr float TOP_BAR_HEIGHT = 120;
    static constexpr float MENU_ROW_HEIGHT = 64;
    static constexpr float CARD_RADIUS = 24;
    static constexpr float DISABLED_ALPHA = 0.4f;

    // Forms: a card 960 wide holding fields 840x72 with their captions above them.
    static constexpr float FORM_CARD_WIDTH = 960;
    static constexpr float FIELD_WIDTH = 840;
    static constexpr float FIELD_HEIGHT = 72;
    static constexpr float FIELD_CAPTION_HEIGHT = 36;
    // From the field's centre to its caption's centre: the caption sits on the field's top edge.
    static constexpr float FIELD_CAPTION_OFFSET = (FIELD_HEIGHT + FIELD_CAPTION_HEIGHT) / 2;

    // Popups: a white card 900 wide, the accent title bar, the button row at the bottom with
    // OK alone in the middle or the two answers either side.
    static constexpr float POPUP_WIDTH = 900;
    static constexpr float POPUP_TITLE_HEIGHT = 96;
    static constexpr float POPUP_BUTTON_ROW_HEIGHT = 128;
    static constexpr float POPUP_ANSWER_WIDTH = 340;
    static constexpr float POPUP_ANSWER_OFFSET = 200;
};
