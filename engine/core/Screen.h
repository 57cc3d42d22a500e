#pragma once
// Screen size of the current engine in pixels (1080 x 1920 unless set; tests set others).
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static void setSize(int width, int height);
};

}  // namespace engine
