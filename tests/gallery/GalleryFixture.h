#pragma once
// The gallery as a test starts it: the palette registered afresh, the gallery shown, and its files
// (the forms opened last among them) in a folder of the test's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gallery/Gallery.h"
#include "gallery/Palette.h"
#include "platform/forms/Registry.h"
#include "testing/Fakes.h"
#include "testing/Input.h"

class Gallery : public testing::Test {
protected:
    void SetUp() override {
        Dir = std::make_unique<TestDirectory>();
        ClearPalette();
        RegisterPalette();
        G = std::make_unique<TGalleryForm>(nullptr);
        G->AfterConstruction();
    }
    void TearDown() override {
        G.reset();
        ClearPalette();
        Dir.reset();
    }

    std::vector<std::string> Log() const {
        std::vector<std::string> lines;
        for (int i = 0; i < G->EventLog->Items()->Count(); ++i)
            lines.push_back(G->EventLog->Items()->Strings(i));
        return lines;
    }
    template <class T> T* PlaceWithClick(const std::string& cls, int x, int y) {
        G->Choose(cls);
        input::Click(G->DesignForm(), x, y);
        return dynamic_cast<T*>(G->Selected());
    }

    std::unique_ptr<TestDirectory> Dir;
    std::unique_ptr<TGalleryForm> G;
};

