#pragma once

#include <string>

#include "engine/color.h"
#include "engine/node.h"
#include "engine/ref.h"

namespace engine {

class Texture;

// Text in a system font, rendered into a texture once per change, when it is
// first needed (drawn, or its size asked for), and drawn as a quad tinted by the node's colour and opacity (setColor colours it).
// Font names ("Helvetica", "Arial", "Roboto", empty for the default) map to
// installed TrueType fonts; names with "Bold" take the bold face, unknown
// names the default (logged once). Lines break at '\n' and are centred. The
// content size is the rendered text's size, one point a pixel; the anchor is
// the centre.
class Label : public Node {
public:
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize);
    using Node::init;
    bool init(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setSystemFontSize(float fontSize);
    float getSystemFontSize() const { return fontSize_; }
    void setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return fontName_; }

    // A ring `width` text pixels wide drawn round every glyph, under it, in
    // black behind light text and white behind dark text (chosen from the
    // colour the label is drawn in), so that the text reads on any
    // background. 0, the default, draws none. The ringed text is drawn as
    // one picture, made when the text, the outline, the colour or the
    // label's whole-number scale changes.
    void setContrastOutline(float width);
    float getContrastOutline() const { return outlineWidth_; }
    // The outline's colour behind text drawn in `textColour`.
    static Color3B contrastOutlineColour(Color3B textColour);

    // The rendered text (white on transparent); null while the text is empty.
    Texture* getTexture() const;

    void draw(Renderer& renderer, const AffineTransform& toWorld, Color4B displayedColor) override;

protected:
    void settleContentSize() const override;

private:
    // The text is rendered again when next needed.
    void textChanged();
    void render();
    // The text in `colour` over its outline, `scale` picture pixels a text pixel.
    void prepareOutlined(Color3B colour, int scale);
    void drawQuad(Renderer& renderer, const AffineTransform& toWorld, const Texture* texture, Color4B color,
                  const Rect& area);

    std::string text_;
    std::string fontName_;
    std::string fontFile_;  // the face fontName_ maps to
    float fontSize_ = 12.0f;
    float outlineWidth_ = 0.0f;
    RefPtr<Texture> texture_;
    RefPtr<Texture> outlined_;  // null: to be made at the next draw
    Color3B outlinedColour_;
    int outlinedScale_ = 0;
    int outlinedMargin_ = 0;  // picture pixels round the text
};

}  // namespace engine
