"""Read, check, write and render the frames and messages of the VORN smart-meter protocol."""
