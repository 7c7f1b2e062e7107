#pragma once

// Names the running application as the viewer (settings, desktop entry,
// the name message boxes show, window icon) and loads Qt's German translations: what kt_zeigen does
// before its window is created.
void SetUpViewerApplication();
