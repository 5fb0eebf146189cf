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
    static constexpr float TOP_BAR_HEIGHT = 120;
    static constexpr float CARD_RADIUS = 24;
    static constexpr float DISABLED_ALPHA = 0.4f;
};
