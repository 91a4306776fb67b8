"""Structure modules: one class per payload format, read, checked and written field by field."""
