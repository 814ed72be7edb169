/*
 * Writes generated content into the pack's folders and keeps each picture for the contact sheet.
 * The constructor creates the folders first, since the writers only open files inside them.
 * Failures go through fail(), which prints the message and clears ok_ for good; work then carries
 * on, so one run can report several problems.
 */
#include "output.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>

namespace pack {

PackOutput::PackOutput(std::filesystem::path root) : root_(std::move(root)) {
    for (Folder folder : {Folder::GameScenes, Folder::Fonts, Folder::Icons, Folder::Sounds}) {
        // With an error code the call reports failure without throwing, and a folder that already
        // exists is no error, so a pack can be generated over an earlier one.
        std::error_code error;
        std::filesystem::create_directories(root_ / folderName(folder), error);
        if (error) fail("cannot create " + (root_ / folderName(folder)).string());
    }
}

std::filesystem::path PackOutput::pathFor(Folder folder, const std::string& name) const {
    return root_ / folderName(folder) / name;
}

void PackOutput::fail(const std::string& message) {
    std::fprintf(stderr, "pack: %s\n", message.c_str());
    ok_ = false;
}

void PackOutput::picture(const std::string& name, const Canvas& canvas) {
    if (!canvas.savePng(pathFor(Folder::Icons, name).string())) fail("cannot write " + name);
    addToSheet(name, canvas);
}

void PackOutput::jpeg(const std::string& name, const Canvas& canvas) {
    // The SDL surface borrows the canvas's pixels rather than copying them. Cairo must finish
    // pending drawing first, and the canvas must outlive the surface.
    cairo_surface_flush(canvas.surface());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(canvas.surface()), canvas.width(), canvas.height(), 32,
        cairo_image_surface_get_stride(canvas.surface()), SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        fail("cannot wrap " + name + ": " + SDL_GetError());
        return;
    }
    if (IMG_SaveJPG(surface, pathFor(Folder::Icons, name).string().c_str(), 90) != 0) {
        fail("cannot write " + name + ": " + IMG_GetError());
    }
    SDL_FreeSurface(surface);
    addToSheet(name, canvas);
}

void PackOutput::text(Folder folder, const std::string& name, const std::string& content) {
    bytes(folder, name, std::vector<unsigned char>(content.begin(), content.end()));
}

void PackOutput::bytes(Folder folder, const std::string& name, const std::vector<unsigned char>& content) {
    std::ofstream out(pathFor(folder, name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
    // A failed open also leaves the stream in a failed state, so this check covers it.
    if (!out) fail("cannot write " + name);
}

void PackOutput::addToSheet(const std::string& label, const Canvas& canvas) { sheet_.push_back({label, canvas}); }

}  // namespace pack
