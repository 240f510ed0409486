#pragma once

namespace eng {

class Renderer;

// The graphics part of a renderer; it holds no graphics state.
class RendererGraphicsImpl {
public:
    explicit RendererGraphicsImpl(Renderer* owner) : renderer(owner) {}
    virtual ~RendererGraphicsImpl() = default;

    Renderer* getRenderer() const { return renderer; }

private:
    Renderer* renderer;
};

} // namespace eng
