// The shop of the game scene: its dialog with the rows of the shop's data assets, the purchase
// manager with the catalogue of paid offers, and the ads manager.
#include <algorithm>
#include <string>

#include "GameScenes.h"
#include "SceneBuild.h"

#include "engine/Automation.h"
#include "engine/Log.h"
#include "shop/AdsManager.h"
#include "shop/IapManager.h"
#include "shop/Shop.h"

namespace app {
namespace {

using engine::Color;
using engine::TextAnchor;

const Color kInk = Color::FromHex("#5A3A22FF");

// Rows are cards of this size in a grid of three.
constexpr float kCardW = 200.f;
// The vertical step from one row of cards to the next is kCardH plus kGap, 216 + 10 = 226. Both
// grids and the height taken by each section are worked out from that step.
constexpr float kCardH = 216.f;
constexpr float kGap = 10.f;
// Left edges of the three columns inside the dialog's frame. Neighbours are 218 apart: a 200 wide
// card and an 18 wide gap. The centring of the diamond rows in BuildShop repeats that 18, so the
// two must change together.
constexpr float kColumns[] = {30.f, 248.f, 466.f};
// Canvas y of the shop sheet's top edge.
constexpr float kPanelTop = 292.f;

engine::Text* InkLabel(const char* name, engine::Transform* parent, std::string text, engine::Rect at, int size) {
    return build::Label(name, parent, std::move(text), at, size, TextAnchor::MiddleCenter, "Comfortaa-Bold", kInk);
}

// The line runs from x 52 to 644 and the plate from 248 to 448. Both are centred on 348, the
// middle of the 696 wide sheet.
void Header(const char* name, engine::Transform* panel, const char* text, float y) {
    build::Tint(name, panel, {52, y + 20, 592, 3}, Color::FromHex("#C9A47A80"));
    engine::Image* plate = build::Panel("Plate", panel, "ui_dialog_title", {248, y, 200, 44});
    build::Label("Text", plate->transform(), text, {0, 0, 200, 40}, 24);
}

// The parts of a built card that still need data or behaviour. BuildCard returns them as plain
// pointers, and BuildShop hands them on to the row component it adds to the same object.
struct Card {
    engine::RectTransform* root = nullptr;
    engine::Image* picture = nullptr;
    engine::Text* name = nullptr;
    engine::Button* buy = nullptr;
    engine::Text* price = nullptr;
    engine::Transform* saleCover = nullptr;
    engine::Text* saleText = nullptr;
};

// Name, price and sale text start empty, and the button has no click handler yet. The caller adds
// the row component, passes it the parts through FillRowFields and connects the button. buyName
// becomes the name of the button's object, so it has to differ from card to card.
Card BuildCard(const char* rowName, engine::Transform* panel, float x, float y, const char* picture,
               const char* buttonSprite, const std::string& buyName) {
    Card c;
    engine::Image* back = build::Panel(rowName, panel, "ui_row", {x, y, kCardW, kCardH});
    c.root = back->gameObject()->GetComponent<engine::RectTransform>();
    engine::Transform* t = back->transform();
    // The glow, picture and ribbon are decoration and are no raycast targets, so they don't take
    // presses.
    build::Panel("Glow", t, "fx_glow", {36, 8, 128, 128}, false)->SetRaycastTarget(false);
    c.picture = build::Panel("Picture", t, picture, {50, 16, 100, 100}, false);
    c.picture->SetRaycastTarget(false);
    c.name = InkLabel("Name", t, "", {6, 118, 188, 34}, 21);
    engine::Image* button = build::Panel(buyName.c_str(), t, buttonSprite, {18, 154, 164, 52});
    c.buy = button->gameObject()->AddComponent<engine::Button>();
    c.price = build::Label("Price", button->transform(), "", {0, 0, 164, 48}, 24);
    engine::Image* ribbon = build::Panel("Sale", t, "ui_ribbon_sale", {-10, 6, 112, 44}, false);
    ribbon->SetRaycastTarget(false);
    c.saleCover = ribbon->transform();
    c.saleText = build::Label("Text", ribbon->transform(), "", {4, 0, 100, 38}, 18);
    return c;
}

// A template, because it relies only on DiamondPack and CoinPack having fields of the same names.
// The remove-ads row is wired by hand in BuildShop, as its card has no sale ribbon.
template <class Row>
void FillRowFields(Row* row, const Card& c) {
    row->label_name = engine::Ref<engine::Text>(c.name);
    row->label_price = engine::Ref<engine::Text>(c.price);
    row->description_sale = engine::Ref<engine::Text>(c.saleText);
    row->transform_sale_cover = engine::Ref<engine::Transform>(c.saleCover);
    row->button_buy = engine::Ref<engine::Button>(c.buy);
}

void OnClick(engine::Button* button, std::function<void()> fn) { button->onClick().AddListener(std::move(fn)); }

// Pictures from small to large, the free pack with its own.
const char* DiamondPicture(const IapData& offer, int moneyIndex) {
    if (offer.IapId == IapEnum::IapId::Free) return "shop_gems_free";
    static const char* pictures[] = {"shop_gems_1", "shop_gems_2", "shop_gems_3", "shop_gems_4"};
    // Paid packs beyond the fourth keep the largest picture: index 5 is cut to 3, which gives
    // shop_gems_4. The index must not be negative.
    return pictures[std::min(moneyIndex, 3)];
}

}  // namespace

// Each object is inactive while its manager is added and given its data, and is switched on last,
// so whatever the manager does on activation finds the fields set.
void BuildShopServices(const ShopAssets& assets) {
    engine::GameObject* iapGo = engine::GameObject::Create("IapManager");
    iapGo->SetActive(false);
    auto* iap = iapGo->AddComponent<IapManager>();
    iap->_IapData = assets.AllOffers();
    iapGo->SetActive(true);

    engine::GameObject* adsGo = engine::GameObject::Create("AdsManager");
    adsGo->SetActive(false);
    auto* ads = adsGo->AddComponent<AdsManager>();
    ads->reward_id = "tessary-rewarded";
    ads->video_id = "tessary-video";
    adsGo->SetActive(true);
}

// The Shop component sits on the root, while the visible part is the window below it. The root is
// activated at the end, but the window is left inactive, so building the shop doesn't show it.
void BuildShop(engine::RectTransform* slot, const ShopAssets& assets) {
    engine::RectTransform* root = build::Fill("ShopDialog", slot->transform());
    root->gameObject()->SetActive(false);
    engine::RectTransform* window = build::Fill("Window", root->transform());
    window->gameObject()->SetActive(false);
    // A sheet over the lower part of the screen: the battle and the counters stay in view
    // (dimmed like behind every dialog), so the sparks of a purchase are seen flying up to the
    // counter that counts them in.
    const build::DialogParts dialog =
        build::Dialog(window->transform(), {12, kPanelTop, 696, 1280.f - kPanelTop - 6.f}, "SHOP", "shop_close");
    engine::Transform* p = dialog.frame->transform();
    engine::GameObject* close = dialog.close->gameObject();
    auto* closeButton = dialog.close;

    auto* shop = root->gameObject()->AddComponent<Shop>();
    shop->transform_ui = engine::Ref<engine::Transform>(window->transform());
    shop->button_close = engine::Ref<engine::GameObject>(close);  // also @dialog_close while open
    // The callbacks below hold a Ref and check it at every call, instead of keeping a raw pointer
    // to a component that may be gone by then.
    engine::Ref<Shop> shopRef(shop);
    OnClick(closeButton, [shopRef] {
        if (Shop* s = shopRef.get()) s->InteractClose();
    });

    Header("GemsHeader", p, "Gems", 40);
    // Counts the paid packs only, so a free pack doesn't use up a picture: free, paid, paid gives
    // shop_gems_free, shop_gems_1, shop_gems_2.
    int moneyIndex = 0;
    for (std::size_t i = 0; i < assets.diamond_packs.size(); ++i) {
        const IapData& offer = assets.diamond_packs[i];
        const bool free = offer.IapId == IapEnum::IapId::Free;
        // A row that is not full is centred.
        const std::size_t rowStart = i - i % 3;
        const std::size_t inRow = std::min<std::size_t>(3, assets.diamond_packs.size() - rowStart);
        // Each missing card shifts the row by half a column step, 109. With five packs the second
        // row holds two, so they stand at 139 and 357 and span 139 to 557, centred on 348. A
        // single card lands on the middle column.
        const float x = kColumns[i % 3] + static_cast<float>(3 - inRow) * (kCardW + 18.f) / 2.f;
        const float y = 92.f + static_cast<float>(i / 3) * (kCardH + kGap);
        Card c = BuildCard("DiamondPack", p, x, y, DiamondPicture(offer, free ? 0 : moneyIndex),
                           free ? "ui_button_orange" : "ui_button_green", "shop_row:diamond:" + std::to_string(i));
        if (!free) ++moneyIndex;
        // How many diamonds the pack gives, under a picture made smaller for it.
        c.picture->rectTransform()->Place(58, 8, 84, 84);
        build::Label("Amount", c.root->transform(), "x" + std::to_string(offer.value), {6, 90, 188, 30}, 28,
                     TextAnchor::MiddleCenter, "Comfortaa-Bold", Color::FromHex("#1F5FBFFF"));
        // The root is still inactive here, so the row's labels, button and offer can be set after
        // the component is added.
        auto* row = c.root->gameObject()->AddComponent<DiamondPack>();
        FillRowFields(row, c);
        row->IapData = offer;
        engine::Ref<DiamondPack> ref(row);
        OnClick(c.buy, [ref] {
            if (DiamondPack* r = ref.get()) r->InteractBuy();
        });
        shop->DiamondPacks.push_back(ref);
    }

    // Rounds up to whole rows: five packs give (5 + 2) / 3 = 2 rows, which puts the coins header
    // at 92 + 2 * 226 = 544. With no packs it moves up to 92.
    const float diamondRows = static_cast<float>((assets.diamond_packs.size() + 2) / 3);
    const float coinsTop = 92.f + diamondRows * (kCardH + kGap);
    Header("CoinsHeader", p, "Coins", coinsTop);
    static const char* coinPictures[] = {"shop_coins_1", "shop_coins_2", "shop_coins_3", "shop_coins_4"};
    for (std::size_t i = 0; i < assets.coin_packs.size(); ++i) {
        // The cards start 50 below their header. Unlike the diamonds, a coin row that is not full
        // stays at the left.
        const float y = coinsTop + 50.f + static_cast<float>(i / 3) * (kCardH + kGap);
        Card c = BuildCard("CoinPack", p, kColumns[i % 3], y, coinPictures[std::min<std::size_t>(i, 3)], "ui_button_blue",
                           "shop_row:coin:" + std::to_string(i));
        // The price is in diamonds: the icon before the number.
        c.price->rectTransform()->Place(40, 0, 116, 48);
        build::Panel("Gem", c.buy->transform(), "ui_diamond", {12, 8, 36, 36}, false)->SetRaycastTarget(false);
        auto* row = c.root->gameObject()->AddComponent<CoinPack>();
        FillRowFields(row, c);
        row->CoinData = assets.coin_packs[i];
        engine::Ref<CoinPack> ref(row);
        OnClick(c.buy, [ref] {
            if (CoinPack* r = ref.get()) r->InteractBuy();
        });
        shop->CoinPacks.push_back(ref);
    }

    // The offer is optional. Without it no card is built and remove_ads_pack stays unassigned,
    // which the summary below allows for.
    if (assets.remove_ads) {
        const float coinRows = static_cast<float>((assets.coin_packs.size() + 2) / 3);
        const float y = coinsTop + 50.f + coinRows * (kCardH + kGap);
        // As wide as the three columns together, 30 to 666. With five diamond and three coin packs
        // it starts at 544 + 50 + 226 = 820 and ends at 936, within the sheet's height of 982.
        // That height is fixed, so another row of packs needs a new layout.
        engine::Image* back = build::Panel("RemoveAdsPack", p, "ui_row", {30, y, 636, 116});
        engine::Transform* t = back->transform();
        build::Panel("Picture", t, "shop_no_ads", {18, 8, 100, 100}, false)->SetRaycastTarget(false);
        engine::Text* name = InkLabel("Name", t, "", {130, 12, 290, 50}, 30);
        name->SetAlignment(TextAnchor::MiddleLeft);
        engine::Text* sub = build::Label("Note", t, "Bought once, yours for good", {130, 58, 290, 40}, 20,
                                         TextAnchor::MiddleLeft, "OpenSans-Bold", Color::FromHex("#8A6A4AFF"));
        (void)sub;
        engine::Image* button = build::Panel("shop_row:remove_ads", t, "ui_button_orange", {430, 26, 186, 64});
        auto* buy = button->gameObject()->AddComponent<engine::Button>();
        engine::Text* price = build::Label("Price", button->transform(), "", {0, 0, 186, 58}, 26);
        auto* row = back->gameObject()->AddComponent<RemoveAdsPack>();
        row->label_name = engine::Ref<engine::Text>(name);
        row->label_price = engine::Ref<engine::Text>(price);
        row->IapData = *assets.remove_ads;
        engine::Ref<RemoveAdsPack> ref(row);
        OnClick(buy, [ref] {
            if (RemoveAdsPack* r = ref.get()) r->InteractBuy();
        });
        shop->remove_ads_pack = ref;
    }
    root->gameObject()->SetActive(true);  // registers the dialog and fills the rows

    // Evaluated anew at each request, so it reports the label texts as they are then, not the
    // asset data. Once the Shop is gone it answers with open false and no rows.
    engine::Automation::RegisterSummary("shop", [shopRef] {
        nlohmann::json out{{"open", false}, {"rows", nlohmann::json::array()}};
        Shop* s = shopRef.get();
        if (s == nullptr) return out;
        out["open"] = s->IsEnabled();
        auto row = [&](const char* kind, engine::Text* name, engine::Text* price) {
            out["rows"].push_back({{"kind", kind}, {"name", name ? name->text() : ""}, {"price", price ? price->text() : ""}});
        };
        for (auto& r : s->DiamondPacks)
            if (DiamondPack* d = r.get()) row("diamond", d->label_name.get(), d->label_price.get());
        for (auto& r : s->CoinPacks)
            if (CoinPack* c = r.get()) row("coin", c->label_name.get(), c->label_price.get());
        if (RemoveAdsPack* ra = s->remove_ads_pack.get()) row("remove_ads", ra->label_name.get(), ra->label_price.get());
        // The store and ads keys are left out while their manager has no instance, so a reader
        // must not count on them being present.
        if (IapManager* iap = IapManager::Instance()) out["store_initialized"] = iap->IsInitialized();
        if (AdsManager* ads = AdsManager::Instance())
            out["ads"] = {{"reward_available", ads->is_reward_video_available}, {"video_available", ads->is_video_available}};
        return out;
    });
}

}  // namespace app
