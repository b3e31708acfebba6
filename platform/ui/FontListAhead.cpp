/*
 * Reads Qt's font family list on a thread started at construction, then joins and frees it.
 */
#include "platform/ui/FontListAhead.h"

#include <QFontDatabase>
#include <QThread>

FontListAhead::FontListAhead() : thread_(QThread::create([] { QFontDatabase::families(); })) { thread_->start(); }

FontListAhead::~FontListAhead() {
    // Deleting a QThread that is still running aborts the program, so wait first.
    thread_->wait();
    delete thread_;
}
