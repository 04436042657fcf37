// Placeholder translation unit so the layer always has one source file.
namespace tarvik::ui_detail { int layer_present = 1; }
