#include "app/Launcher.h"
#include "platform/sdl/SdlFrontEnd.h"

#include <iostream>

int main(int argc, char** argv) {
    const auto openWindow = [](const zq::ProgramOptions& options) -> std::unique_ptr<zq::FrontEnd> {
        auto window =
            std::make_unique<zq::SdlFrontEnd>(options.scale, options.fullscreen, options.scaling);
        if (!window->notice().empty()) {
            std::cerr << "zeltoraquimbavest: " << window->notice() << "\n";
        }
        return window;
    };
    return zq::launch(argc, argv, openWindow, std::cout, std::cerr);
}
