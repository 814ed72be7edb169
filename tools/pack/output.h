#pragma once

// Where generated files go: the pack's folders, and the pictures collected
// for the contact sheet.

#include <filesystem>
#include <string>
#include <vector>

#include "canvas.h"
#include "manifest.h"

namespace pack {

struct SheetItem {
    std::string label;
    Canvas picture;
};

class PackOutput {
public:
    explicit PackOutput(std::filesystem::path root);

    std::filesystem::path pathFor(Folder folder, const std::string& name) const;
    // Each writer logs and remembers a failure; ok() reports whether all went well.
    void picture(const std::string& name, const Canvas& canvas);
    void jpeg(const std::string& name, const Canvas& canvas);
    void text(Folder folder, const std::string& name, const std::string& content);
    void bytes(Folder folder, const std::string& name, const std::vector<unsigned char>& content);
    void fail(const std::string& message);
    bool ok() const { return ok_; }

    void addToSheet(const std::string& label, const Canvas& canvas);
    const std::vector<SheetItem>& sheetItems() const { return sheet_; }

private:
    std::filesystem::path root_;
    std::vector<SheetItem> sheet_;
    bool ok_ = true;
};

}  // namespace pack
