#include "platform/headless/DisplayState.h"

#include "platform/Cp437.h"

#include <string>

namespace zq {

nlohmann::json displayState(const Display& display) {
    nlohmann::json state;
    switch (display.mode) {
    case DisplayMode::Text:
        state["mode"] = "text";
        break;
    case DisplayMode::Graphics1:
        state["mode"] = "graphics1";
        break;
    case DisplayMode::Graphics2:
        state["mode"] = "graphics2";
        break;
    }
    state["border"] = display.border;
    if (display.mode != DisplayMode::Text) {
        state["cursor"] = nullptr;
        state["text"] = nullptr;
        state["attributes"] = nullptr;
        return state;
    }
    state["cursor"] = {{"row", display.cursor.row},
                       {"column", display.cursor.column},
                       {"visible", display.cursor.visible}};
    static constexpr char hex[] = "0123456789ABCDEF";
    nlohmann::json text = nlohmann::json::array();
    nlohmann::json attributes = nlohmann::json::array();
    for (int row = 1; row <= TextScreen::rows; ++row) {
        std::string codes;
        std::string colours;
        for (int column = 1; column <= TextScreen::columns; ++column) {
            const TextCell& cell = display.text.cell(row, column);
            codes += static_cast<char>(cell.code);
            colours += hex[cell.background & 15u];
            colours += hex[cell.foreground & 15u];
        }
        text.push_back(cp437ToUtf8(codes));
        attributes.push_back(colours);
    }
    state["text"] = std::move(text);
    state["attributes"] = std::move(attributes);
    return state;
}

} // namespace zq
