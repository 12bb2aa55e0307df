// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What showing a picture costs, for a photo of 5000 x 5000 (JPEG, quality 88, a
// gradient with noise: 8.5 MB, 11.3 MB of Base64) that the cache does not hold,
// in a view 1,052 pixels wide (a window 1,100 points wide at a device pixel ratio
// of 1) and 2,104 wide (ratio 2).
// BM_RequestPhoto is the GUI thread's part, what a view does when it is shown:
// read the picture's size from its header, look in the cache, start the decode on
// a worker. The wait for the result is not timed.
// BM_ShowPhoto is the worker's part, ImageCache::image: reading the file from its
// Base64 text and decoding it at the size shown. "decoded_MB" is what the cache
// then holds; the memory of a whole document of photos is measured on the app by
// picture_memory.sh.

#include "AppEnvironment.h"
#include "ImageCache.h"
#include "PictureDecoder.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QRandomGenerator>
#include <QUuid>

#include <benchmark/benchmark.h>

namespace {

const ImageData& photo()
{
    static const ImageData data = [] {
        constexpr int side = 5000;
        QImage image(side, side, QImage::Format_RGB32);
        QRandomGenerator random(11);
        for (int y = 0; y < side; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < side; ++x) {
                const int noise = int(random.bounded(40u)) - 20;
                row[x] = qRgb(qBound(0, 40 + x * 150 / side + noise, 255),
                    qBound(0, 60 + y * 120 / side + noise, 255),
                    qBound(0, 90 + (x + y) * 60 / side + noise, 255));
            }
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 88);
        return ImageData::fromBytes(bytes);
    }();
    return data;
}

void BM_ShowPhoto(benchmark::State& state)
{
    const ImageData& data = photo();
    const QSize needed(int(state.range(0)), 0);
    qint64 cost = 0;
    for (auto _ : state) {
        ImageCache cache;
        const QImage image = cache.image(QUuid::createUuid(), data, needed);
        cost = cache.costBytes();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["decoded_MB"] = double(cost) / (1 << 20);
    state.counters["base64_MB"] = double(data.base64().size()) / (1 << 20);
}

void BM_RequestPhoto(benchmark::State& state)
{
    const ImageData& data = photo();
    const QSize needed(int(state.range(0)), 0);
    ImageCache cache;
    PictureDecoder decoder;
    QEventLoop loop;
    QObject::connect(&decoder, &PictureDecoder::decoded, &loop, &QEventLoop::quit);
    for (auto _ : state) {
        const QUuid id = QUuid::createUuid();
        const QSize shown = ImageCache::shownSize(data);
        bool covers = false;
        const QImage held = cache.cached(id, data, needed, &covers);
        if (!covers)
            decoder.request(id, data, needed);
        benchmark::DoNotOptimize(shown);
        benchmark::DoNotOptimize(held.constBits());
        state.PauseTiming();
        loop.exec();
        state.ResumeTiming();
    }
}

// A fixed count: each untimed wait is a whole decode.
BENCHMARK(BM_RequestPhoto)->Arg(1052)->Arg(2104)->Iterations(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowPhoto)->Arg(1052)->Arg(2104)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    AppEnvironment::prepare();
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
