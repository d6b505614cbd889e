/*
 * Creates the pages through a factory, gives them to the canvas and afterwards reaches them only
 * through handles. Start must run first, since it fills the list that every lookup by id goes
 * through. Open and Close resolve an id with GetPage and Find, switch the page's active flag and
 * then call its hook; an id that finds no live page does nothing. The picture queries share the
 * singleton but not the page list, and answer null or nullopt when their atlas, file or loader is
 * absent.
 */
#include "ui/ui_controller.h"

#include <system_error>

#include "board/bottles_manager.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "flow/flow_hooks.h"
#include "platform/mask_page_hooks.h"
#include "ui/loc.h"
#include "ui/refusal_feedback.h"
#include "ui/ui_base_page.h"

namespace decant {

UIController::UIController() = default;

// The flag keeps a controller that never ran Start from clearing a handler it did not install.
UIController::~UIController() {
    if (m_refusalHandlerSet)
        engine::Button::SetRefusalHandler({});
}

void UIController::Start(engine::Canvas& canvas, const PageFactory& factory,
                         std::shared_ptr<SpriteAtlas> spriteAtlas,
                         const decant::UIDefine& uiDefine) {
    // Set before the pages are made, so a page's constructor can already use the canvas; the atlas
    // and the UIDefine record are stored only after the loop.
    m_canvas = canvas.handle();
    m_pages.clear();
    for (UIPageId id : kCreationOrder) {
        std::unique_ptr<UIBasePage> page = factory ? factory(id) : nullptr;
        // A page that reports another id is dropped too: it would be listed under an id that is
        // not its own. The unique_ptr destroys it on continue.
        if (!page || page->pageId() != id) {
            engine::Log::Error("UIController: no page made for " + std::string(ToString(id)));
            continue;
        }
        // Taken before the move, which leaves `page` null.
        UIBasePage* raw = page.get();
        canvas.AdoptChild(std::move(page));
        m_pages.push_back({id, raw->handle()});
    }
    m_spriteAtlas = std::move(spriteAtlas);
    for (const Entry& entry : m_pages)
        entry.page.Get()->SetActive(false);
    m_uiDefine = uiDefine;
    // Every page's locked buttons answer a tap the way a refused pour does.
    engine::Button::SetRefusalHandler([](engine::Button& button) { PlayRefusal(button); });
    m_refusalHandlerSet = true;
}

const UIController::Entry* UIController::Find(UIPageId id) const {
    for (const Entry& entry : m_pages) {
        // A destroyed page counts as not registered, so callers need only a null check.
        if (entry.id == id)
            return entry.page.Alive() ? &entry : nullptr;
    }
    return nullptr;
}

UIBasePage* UIController::GetPage(UIPageId id) {
    const Entry* entry = Instance().Find(id);
    return entry ? entry->page.GetAs<UIBasePage>() : nullptr;
}

UIBasePage* UIController::Open(UIPageId id) {
    UIBasePage* page = GetPage(id);
    if (!page)
        return nullptr;
    // Active first, so IsOpened is already true inside OnOpen; Close likewise hides before
    // OnClose.
    page->SetActive(true);
    page->OnOpen();
    return page;
}

void UIController::Close(UIPageId id) {
    UIBasePage* page = GetPage(id);
    if (!page)
        return;
    page->SetActive(false);
    page->OnClose();
}

bool UIController::IsOpened(UIPageId id) {
    UIBasePage* page = GetPage(id);
    return page && page->activeSelf();
}

std::vector<UIPageId> UIController::OpenPages() {
    std::vector<UIPageId> open;
    for (const Entry& entry : Instance().m_pages) {
        if (Node* page = entry.page.Get(); page && page->activeSelf())
            open.push_back(entry.id);
    }
    return open;
}

engine::TextureRef UIController::GetUISprite(const std::string& name) {
    if (name.empty())
        return nullptr;
    auto& atlas = Instance().m_spriteAtlas;
    return atlas ? atlas->GetSprite(name) : nullptr;
}

engine::TextureRef UIController::GetCarIcon(const std::string& name) {
    if (name.empty())
        return nullptr;
    auto& atlas = Instance().m_carIconAtlas;
    return atlas ? atlas->GetSprite(name) : nullptr;
}

std::optional<Sprite> UIController::GetLevelScreenShot(int level) {
    const std::filesystem::path path =
        engine::Paths::DataFolder() / ("ScreenShot" + std::to_string(level) + ".png");
    // With an error code, a failed file query reads as "no file" instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    const ImageFileLoader& loader = Instance().m_imageFileLoader;
    if (!loader) {
        engine::Log::Warning("UIController: no image loader for " + path.string());
        return std::nullopt;
    }
    engine::TextureRef texture = loader(path);
    if (!texture)
        return std::nullopt;
    return Sprite{texture, {0, 0, float(texture->width()), float(texture->height())}, {0.5f, 0.5f}};
}

float UIController::GetUIScaleFactor() {
    engine::Canvas* canvas = uiCanvas();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

engine::Canvas* UIController::uiCanvas() {
    return Instance().m_canvas.GetAs<engine::Canvas>();
}

}  // namespace decant
