// Build step of the install: draws the application icon (drawn in code, like all the game's art)
// into a PNG for the desktop menu. Usage: decant_write_icon SIZE FILE
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/app_icon.h"
#include "engine/sdl/screenshot.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: decant_write_icon SIZE FILE\n";
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < 16 || size > 1024) {
        std::cerr << "decant_write_icon: SIZE must be from 16 to 1024, not " << argv[1] << '\n';
        return 2;
    }
    engine::PixelImage image{size, size, decant::DrawAppIcon(size)};
    std::string error;
    if (!engine::SavePng(image, argv[2], &error)) {
        std::cerr << "decant_write_icon: " << error << '\n';
        return 2;
    }
    return 0;
}
