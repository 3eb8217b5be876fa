// What a screen reader finds in the live preview: the window, named by its caption,
// and each element drawn in the mock as a child of it, named by its key and the page
// that edits it (the words of its tooltip), at its place on the screen.
#pragma once

// Lets Qt's accessibility ask the preview window for its elements; once is enough.
void InstallLivePreviewAccessibility();
