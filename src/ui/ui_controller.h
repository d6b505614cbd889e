#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/singleton.h"
#include "flow/ui_page_id.h"
#include "ui/sprite_atlas.h"
#include "ui/ui_define.h"

namespace engine {
class Canvas;
}

namespace decant {

class UIBasePage;

// The page controller: creates every page once under the UI canvas, keeps them by id and shows or
// hides them on request. Pages are not stacked: each is visible or hidden, and several may be
// visible at once, drawn in the fixed order of their creation (a page created later covers the
// earlier ones and takes the pointer first).
class UIController : public engine::Singleton<UIController> {
public:
    // Makes the page of an id; the game's table is CreateGamePage (page_factories.h).
    using PageFactory = std::function<std::unique_ptr<UIBasePage>(UIPageId)>;

    // The registered pages in creation order, which is the drawing order. Splash has no page.
    static constexpr std::array<UIPageId, 26> kCreationOrder = {
        UIPageId::Start,
        UIPageId::Main,
        UIPageId::Settle,
        UIPageId::Rate,
        UIPageId::Info,
        UIPageId::Tips,
        UIPageId::Shop,
        UIPageId::Wallet,
        UIPageId::RedEnvelope,
        UIPageId::Record,
        UIPageId::ExtraBottle,
        UIPageId::ExtraUndo,
        UIPageId::Hint,
        UIPageId::SpeedUp,
        UIPageId::Challenge,
        UIPageId::ChallengeLevelSettle,
        UIPageId::ChallengeLevelFailed,
        UIPageId::ChallengeLevelExit,
        UIPageId::NormalChallenge,
        UIPageId::FirstNormalChallenge,
        UIPageId::NormalChallengeLevelSettle,
        UIPageId::NormalChallengeConfirm,
        UIPageId::FirstNormalChallengeLevelSettle,
        UIPageId::FlyCoin,
        UIPageId::Protocal,
        UIPageId::Mask,
    };

    UIController();
    ~UIController() override;

    // Start-up: takes `canvas` as the UI canvas, creates the page of every id of kCreationOrder as
    // a child of it (each page runs its one-time set-up then), takes the sprite atlas, hides every
    // page without calling OnClose, takes the UIDefine record, and fills the back-references of
    // the flow, the board and the advert handlers that lead to pages.
    void Start(engine::Canvas& canvas, const PageFactory& factory,
               std::shared_ptr<SpriteAtlas> spriteAtlas, const decant::UIDefine& uiDefine);

    // Shows the page and runs its OnOpen (again, when it is already open); null for an id without
    // a page.
    static UIBasePage* Open(UIPageId id);
    // Hides the page and runs its OnClose (again, when it is already hidden).
    static void Close(UIPageId id);
    static bool IsOpened(UIPageId id);

    // The registered page of an id, or null.
    static UIBasePage* GetPage(UIPageId id);
    template <class T>
    static T* GetPage(UIPageId id) {
        return dynamic_cast<T*>(GetPage(id));
    }
    // The ids of the visible pages, in drawing order.
    static std::vector<UIPageId> OpenPages();

    // Null for an empty name, without asking the atlas.
    static engine::TextureRef GetUISprite(const std::string& name);
    // The second atlas is never assigned, so this is null.
    static engine::TextureRef GetCarIcon(const std::string& name);
    // "<data folder>/ScreenShot<level>.png" as a sprite over the whole picture, pivot at its
    // centre; nullopt when the file is not there or does not decode.
    static std::optional<Sprite> GetLevelScreenShot(int level);
    // Screen pixels per reference-layout unit of the UI canvas (1 before Start).
    static float GetUIScaleFactor();

    static const decant::UIDefine& UIDefine() { return Instance().m_uiDefine; }
    static void SetUIDefine(const decant::UIDefine& define) { Instance().m_uiDefine = define; }
    static engine::Canvas* uiCanvas();

    // How picture files become textures (the game installs one over its renderer); until then
    // GetLevelScreenShot finds nothing to decode with.
    using ImageFileLoader = std::function<engine::TextureRef(const std::filesystem::path&)>;
    void SetImageFileLoader(ImageFileLoader loader) { m_imageFileLoader = std::move(loader); }

private:
    struct Entry {
        UIPageId id;
        engine::Node::Handle page;
    };
    const Entry* Find(UIPageId id) const;

    std::vector<Entry> m_pages;  // creation order
    engine::Node::Handle m_canvas;
    std::shared_ptr<SpriteAtlas> m_spriteAtlas;
    std::shared_ptr<SpriteAtlas> m_carIconAtlas;  // nothing assigns it
    decant::UIDefine m_uiDefine;
    bool m_refusalHandlerSet = false;  // this controller answers refused taps
    ImageFileLoader m_imageFileLoader;
};

}  // namespace decant
