namespace vt { int previewPlaceholder() { return 0; } }
