#pragma once
#include <atomic>
#include <cstddef>
#include <functional>

#include "engine/net/net_settings.h"
#include "engine/net/web_request.h"

namespace engine::detail {

// Receives the body in pieces; returns false to abort the transfer.
using BodySink = std::function<bool(const char* data, size_t size)>;

// Runs one transfer with libcurl on the calling thread (a worker). The request's unset limits come
// from `settings`; `abort` ends the transfer early when raised. Fills everything but `bytes`
// (the sink gets the body). Never throws.
WebResponse PerformTransfer(const WebRequest& request, const NetSettings& settings, const std::atomic<bool>* abort,
                            const BodySink& sink);

// The request's limits resolved against the settings.
double ConnectTimeout(const WebRequest& request, const NetSettings& settings);
double TotalTimeout(const WebRequest& request, const NetSettings& settings);
size_t MaxBody(const WebRequest& request, const NetSettings& settings);

}  // namespace engine::detail
