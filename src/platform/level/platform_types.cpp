/*
 * Fills a ComponentRegistry with an entry for each platform component, pairing field names in text
 * with pointers to the members they stand for and with flags that ask for extra checks. The four
 * widget types get their shared fields through one helper template. The state dump walks the same
 * entries, so a field added here also shows up in dumps unless it carries kFieldLookOnly.
 */
#include "platform/level/platform_types.h"

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/particle_effect.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/figure_style.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/button.h"
#include "platform/ui/replay_save.h"

namespace wr {

namespace {

// Adds the five fields that live in Widget to the entry of a concrete type W, so every widget type
// spells them alike.
template <class W>
void widgetFields(TypeBuilder<W>& b) {
    b.field("anchor", &Widget::anchor)
        .field("offset", &Widget::offset)
        .field("size", &Widget::size, kFieldNotNegative)
        .field("worldSpace", &Widget::worldSpace)
        .field("color", &Widget::color);
}

}  // namespace

void registerPlatformTypes(ComponentRegistry& r) {
    // Widget types keep their builder in a variable because widgetFields takes it by non-const
    // reference; the other types chain on the temporary.
    auto label = r.add<Label>("Label");
    label.field("text", &Label::text)
        .field("fontSize", &Label::fontSize, kFieldPositive)
        .field("minCap", &Label::minCap, kFieldNotNegative)
        .field("align", &Label::align)
        .field("style", &Label::style, kFieldLookOnly);
    widgetFields(label);

    auto button = r.add<Button>("Button");
    button.field("interactable", &Button::interactable).field("onClick", &Button::onClick, kFieldHandler);
    widgetFields(button);

    // Without fields, the component dumps as an empty object under its name.
    r.add<ReplaySave>("ReplaySave");

    auto image = r.add<Image>("Image");
    image.field("sprite", &Image::sprite, kFieldSprite)
        .field("fillAmount", &Image::fillAmount)
        .field("fillMethod", &Image::fillMethod)
        .field("keepOnScreen", &Image::keepOnScreen);
    widgetFields(image);

    auto raw = r.add<RawImage>("RawImage");
    raw.field("texture", &RawImage::texture, kFieldTexture);
    widgetFields(raw);

    r.add<Animator>("Animator").field("bools", &Animator::bools);
    r.add<ClipPlayer>("ClipPlayer").field("lastClip", &ClipPlayer::lastClip).field("playCount", &ClipPlayer::playCount);

    // playing and playCount are registered like the settings, so gameState reports them too.
    r.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume, kFieldNotNegative)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("playing", &AudioSource::playing)
        .field("playCount", &AudioSource::playCount);
    r.add<ParticleEffect>("ParticleEffect").field("playCount", &ParticleEffect::playCount);

    r.add<MeshRenderer>("MeshRenderer")
        .field("shape", &MeshRenderer::shape)
        .field("material", &MeshRenderer::material, kFieldMaterial)
        .field("size", &MeshRenderer::size, kFieldNotNegative)
        .field("center", &MeshRenderer::center)
        .field("castShadow", &MeshRenderer::castShadow);
    r.add<FigureStyle>("FigureStyle").field("role", &FigureStyle::role);
    r.add<PopAway>("PopAway");
    // A fieldOfView of 0 fails kFieldPositive, whereas kFieldNotNegative lets a volume of 0 pass.
    r.add<Camera>("Camera").field("fieldOfView", &Camera::fieldOfView, kFieldPositive).field("nearEdge", &Camera::nearEdge, kFieldLookOnly);
}

}  // namespace wr
