// The calls between the program and its page (page_calls.js implements the page's side).
// Calls marked "waits" give the page's thread back to the browser until they return.
#pragma once

#include <cstdint>

extern "C" {

// Milliseconds since the page started (fractional).
double vb_page_now();
// Shows rows [top, bottom) of the screen: `rgba` points at row `top` of a width x height
// picture, 4 bytes a pixel.
void vb_page_present(const uint8_t* rgba, int width, int height, int top, int bottom);
// Waits until the page has input or `timeout_ms` passed (-1: no timeout).
void vb_page_wait(int timeout_ms);
// Takes up to `max_events` of the page's input: kind, x, y, key, modifiers per event (the
// numbers of pf::InputEvent). Returns how many it took.
int vb_page_take_input(int32_t* events, int max_events);
// Waits while the browser's storage takes every change of the device folder.
void vb_page_sync_storage();
// The sound device: started at `rate` Hz, mono; the page pulls vb_audio_pull.
void vb_page_open_audio(int rate);
void vb_page_close_audio();
void vb_page_set_title(const char* utf8);
// Opens a page of the site (a path relative to it) in a new tab; 0, or -1 when refused.
int vb_page_open(const char* relative_url);
// The program has ended with the code; the page offers to start it again.
void vb_page_ended(int code);
// A line for the learner in the page's bar (a restore's outcome, say).
void vb_page_say(const char* utf8);
// A scripted run's steps are done.
void vb_page_script_done();
}
