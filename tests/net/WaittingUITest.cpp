/*
 * Checks the waiting overlay twice, first through its objects and then through the pixels it
 * draws. Show takes a key, an optional parent and a description; it builds a cell for a new key
 * and reuses that cell when the key comes back, while Hide only switches it off. The first test
 * follows the cells in usedCells and cells. The second starts Graphics itself, reads the canvas
 * back after a number of frames, and must shut Graphics down at the end.
 */
#include <gtest/gtest.h>

#include "NetTestWorld.h"
#include "engine/Graphics.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace {

using nettest::NetTestWorld;

TEST(WaittingUI, OneCellPerKeyReusedAndHidden) {
    NetTestWorld net{NetTestWorld::Server::None};
    WaittingUI& ui = *net.waitUi;
    ASSERT_TRUE(ui.cellTemp);
    // The template that cells are made from stays inactive, so it does not count as an open
    // overlay.
    EXPECT_FALSE(ui.cellTemp->activeSelf());
    EXPECT_FALSE(ui.HasOpenedUI());

    engine::GameObject* panel = engine::GameObject::Create("DepositPanel");
    ui.Show("DepositInfoUI", panel, "Please wait");
    ASSERT_EQ(ui.cells.size(), 1u);
    engine::GameObject* cell = ui.usedCells["DepositInfoUI"]->gameObject.get();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->name(), "Waitting_DepositPanel");
    EXPECT_EQ(cell->transform()->parent(), panel->transform());
    WaittingLabel* label = ui.usedCells["DepositInfoUI"]->text_desc.get();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Please wait");
    ASSERT_TRUE(label->label);
    EXPECT_EQ(label->label->text(), "Please wait");
    EXPECT_TRUE(ui.HasOpenedUI());

    ui.Hide("DepositInfoUI");
    EXPECT_FALSE(ui.HasOpenedUI());
    ui.Hide("unknown");  // ignored
    ui.Show("DepositInfoUI", panel, "");
    EXPECT_EQ(ui.cells.size(), 1u);
    EXPECT_EQ(ui.usedCells["DepositInfoUI"]->gameObject.get(), cell);
    EXPECT_FALSE(label->gameObject()->activeSelf());  // no description, no label

    ui.Show(panel, "by node");  // keyed by the node's name
    EXPECT_EQ(ui.cells.size(), 2u);
    // count looks without inserting, whereas [] on a map would add an entry for a missing key.
    EXPECT_TRUE(ui.usedCells.count("DepositPanel"));
    ui.Show("loose", nullptr, "x");  // without a parent: under the overlay itself
    EXPECT_EQ(ui.usedCells["loose"]->gameObject->transform()->parent(), ui.transform());

    WaittingCellView* view = cell->GetComponent<WaittingCellView>();
    ASSERT_TRUE(view && view->spinner && view->dim);
    float before = view->spinner->fillAmount();
    net.world->Step(3);
    EXPECT_NE(view->spinner->fillAmount(), before);
    EXPECT_FLOAT_EQ(view->dim->color().a, WaittingCellView::kDimAlpha);
}

TEST(WaittingUI, DrawsADimLayerWithASpinner) {
    NetTestWorld net{NetTestWorld::Server::None};
    ASSERT_TRUE(engine::Graphics::Init({}));
    // Mid grey leaves room to see the dim layer darken a pixel.
    engine::Graphics::SetClearColor({0.5f, 0.5f, 0.5f, 1.f});
    auto pixel = [](int x, int y) {
        std::vector<uint8_t> px;
        EXPECT_TRUE(engine::Graphics::ReadCanvas(px));
        // Rows are 720 pixels of four bytes; only the first byte of a pixel is compared. A canvas
        // that is too small gives -1.
        std::size_t i = (static_cast<std::size_t>(y) * 720 + x) * 4;
        return px.size() > i ? static_cast<int>(px[i]) : -1;
    };
    // Bright pixels in the spinner's square (96 px, centred 40 px above the middle).
    auto spinnerPixels = [] {
        std::vector<uint8_t> px;
        EXPECT_TRUE(engine::Graphics::ReadCanvas(px));
        int n = 0;
        // The square is 48 px either way from x = 360 and y = 600, which is 40 above the middle at
        // 640.
        for (int y = 552; y < 648; ++y)
            for (int x = 312; x < 408; ++x)
                if (px[(static_cast<std::size_t>(y) * 720 + x) * 4] > 200) ++n;
        return n;
    };
    net.world->Step(2);
    int cornerBefore = pixel(10, 10);
    net.waitUi->Show("DepositInfoUI", nullptr, "Connecting");
    // Twenty frames for a third means about 60 frames for a full sweep.
    net.world->Step(20);  // a third of a sweep
    int corner = pixel(10, 10);
    EXPECT_LT(corner, cornerBefore - 40);  // dimmed
    int third = spinnerPixels();
    // The square has 9216 pixels, so a third is 3072; the bounds of 1843 and 4608 leave room for
    // soft edges.
    EXPECT_GT(third, 96 * 96 / 5);  // about a third of the square is swept
    EXPECT_LT(third, 96 * 96 / 2);
    net.world->Step(20);
    EXPECT_GT(spinnerPixels(), third);  // and the sweep goes on
    net.waitUi->Hide("DepositInfoUI");
    net.world->Step(2);
    EXPECT_EQ(pixel(10, 10), cornerBefore);
    engine::Graphics::Shutdown();
}

}  // namespace
