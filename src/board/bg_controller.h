#pragma once

#include <functional>
#include <string>

#include "board/board_art.h"
#include "engine/render.h"
#include "engine/singleton.h"

namespace decant {

// The board's full-screen background, behind every bottle. Backgrounds are the database's
// BackGrounds entries, drawn in code (board_art): stretched over the screen when the entry's
// DrawMode is 1 (sliced), its tile repeated otherwise. The picture is made once per screen size
// and background and copied to the screen each frame as one texture, which keeps the software
// renderer fast.
class BgController : public engine::Singleton<BgController> {
public:
    enum class DrawType { Sliced, Tiled };

    BgController();

    // Shows background `bgId` (a BackGrounds name); an unknown name changes nothing.
    void ChangeSprite(const std::string& bgId);
    // Part of the layout's calls; the background does not move.
    void DoAnimHeight(float height, float duration);

    const std::string& bgSprite() const { return m_sprite; }
    DrawType drawType() const { return m_drawType; }

    void Update() override;

protected:
    void DrawSelf(engine::DrawContext& context) override;

private:
    std::string m_sprite;
    DrawType m_drawType = DrawType::Sliced;
    bool m_started = false;
    // The cached picture and what it was made for.
    engine::TextureRef m_texture;
    const engine::IRenderer* m_textureRenderer = nullptr;
    std::string m_textureSprite;
    DrawType m_textureType = DrawType::Sliced;
    int m_textureWidth = 0, m_textureHeight = 0;
    art::BackgroundImage m_pixels;
};

}  // namespace decant
