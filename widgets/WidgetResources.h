#pragma once

// Registers the icons this static library carries (":/icons/..."). Every user of them calls it;
// calls after the first do nothing.
void InitWidgetResources();
