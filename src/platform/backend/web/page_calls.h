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
// Takes up to `max_events` of the page's input: kind, x, y, key, modifiers and source (1:
// a finger) per event (the numbers of pf::InputEvent). Returns how many it took.
int vb_page_take_input(int32_t* events, int max_events);
// Waits while the browser's storage takes every change of the device folder.
void vb_page_sync_storage();
// The sound device: started at `rate` Hz, mono; the page pulls vb_audio_pull. It rests
// through silence; a sound starting wakes it.
void vb_page_open_audio(int rate);
void vb_page_sound_starting();
void vb_page_close_audio();
void vb_page_set_title(const char* utf8);
// Opens a page of the site (a path relative to it) in a new tab; 0, or -1 when refused.
int vb_page_open(const char* relative_url);
// The program has ended with the code; the page offers to start it again.
void vb_page_ended(int code);
// Takes the page's next request of its bar (pf::web::PageRequest): its kind, or 0 when
// there is none, and its argument (UTF-8, terminated, at most `capacity` bytes).
int vb_page_take_request(char* argument, int capacity);
// The request taken last is done: its result code and the line that tells it.
void vb_page_request_done(int kind, int result, const char* told_utf8);
// A line for the learner in the page's bar (a restore's outcome, say).
void vb_page_say(const char* utf8);
// A scripted run's steps are done.
void vb_page_script_done();
}
