#include <gtest/gtest.h>

#include "NetTestWorld.h"

namespace {

using nettest::NetTestWorld;

TEST(WaittingUI, OneCellPerKeyReusedAndHidden) {
    NetTestWorld net{NetTestWorld::Server::None};
    WaittingUI& ui = *net.waitUi;
    ASSERT_TRUE(ui.cellTemp);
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
    EXPECT_EQ(label->text, "Please wait");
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
    EXPECT_TRUE(ui.usedCells.count("DepositPanel"));
    ui.Show("loose", nullptr, "x");  // without a parent: under the overlay itself
    EXPECT_EQ(ui.usedCells["loose"]->gameObject->transform()->parent(), ui.transform());

    float before = cell->GetComponent<WaittingCellView>()->spinnerAngle;
    net.world->Step(3);
    EXPECT_NE(cell->GetComponent<WaittingCellView>()->spinnerAngle, before);
}

}  // namespace
