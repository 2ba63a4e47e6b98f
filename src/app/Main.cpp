#include "app/Launcher.h"
#include "platform/sdl/SdlFrontEnd.h"

#include <iostream>

int main(int argc, char** argv) {
    const auto openWindow = [](const zq::ProgramOptions& options) -> std::unique_ptr<zq::FrontEnd> {
        return std::make_unique<zq::SdlFrontEnd>(options.scale, options.fullscreen,
                                                 options.scaling);
    };
    return zq::launch(argc, argv, openWindow, std::cout, std::cerr);
}
