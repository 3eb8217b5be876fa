// State of the "标签栏" page that outlives a message: where the tab strip is.
#pragma once

// True exactly while the position list shows "浏览器底部": the coordinate fields then
// edit the _bottom_ keys and the tab and new-tab links the _reverse images.
extern bool TabStripAtBottom;
