/*
 * Measures batches of text lines on worker threads together with the thread that asks. Batches
 * wait in a shared list of jobs, and each worker takes part only in jobs whose font it has loaded.
 * Lines are claimed in chunks through an atomic counter, so the mutex guards only the lists of
 * jobs, fonts and known fonts, not the measuring. Measure runs a batch to its end before it
 * returns, while Start leaves one running that is later passed to Finish or Cancel. A font goes
 * from Prepare, Start or Measure into the font list, and idle workers load it from there.
 */
#include "grid/wx/wx_text_measuring_threads.h"

#include <algorithm>

#include <pango/pangocairo.h>

#include "grid/wx/wx_fonts.h"

namespace gridwx {

// The layout must already hold the font. The utf8 argument is only a scratch buffer, overwritten
// by each line that isn't empty, so two threads must not share one.
grid::Size MeasureOnLayout(PangoLayout* layout, std::string_view cp932, std::string& utf8) {
  int w = 0, h = 0;
  if (cp932.empty()) {
    // An empty line still takes a line's height.
    pango_layout_set_text(layout, " ", 1);
    // The space is measured only for its height; its width is dropped and 0 returned instead.
    pango_layout_get_pixel_size(layout, &w, &h);
    return {0, h};
  }
  ShownUtf8(cp932, utf8);
  pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
  pango_layout_get_pixel_size(layout, &w, &h);
  return {w, h};
}

// Everything of a layout's context and cairo context that its extents
// depend on.
struct TextMeasuringThreads::Setup {
  cairo_surface_type_t surfaceType = CAIRO_SURFACE_TYPE_IMAGE;
  cairo_format_t format = CAIRO_FORMAT_ARGB32;
  cairo_font_options_t* cairoOptions = nullptr;
  cairo_matrix_t matrix{};
  cairo_font_options_t* contextOptions = nullptr;  // null: none set
  double contextResolution = -1, mapResolution = 96;
  PangoLanguage* language = nullptr;
  PangoDirection baseDir = PANGO_DIRECTION_LTR;
  PangoGravity gravity = PANGO_GRAVITY_SOUTH;
  PangoGravityHint gravityHint = PANGO_GRAVITY_HINT_NATURAL;
  gboolean roundPositions = TRUE;

  // Taken on the asking thread, before any worker runs. The workers then read it without a lock,
  // because it does not change afterwards.
  Setup(cairo_t* cr, PangoLayout* layout) {
    cairo_surface_t* target = cairo_get_target(cr);
    surfaceType = cairo_surface_get_type(target);
    // Only an image surface has a format to read. Other surfaces keep the default, and Matches
    // turns them down by their type.
    if (surfaceType == CAIRO_SURFACE_TYPE_IMAGE) format = cairo_image_surface_get_format(target);
    cairoOptions = cairo_font_options_create();
    cairo_get_font_options(cr, cairoOptions);
    cairo_get_matrix(cr, &matrix);
    PangoContext* context = pango_layout_get_context(layout);
    if (const cairo_font_options_t* o = pango_cairo_context_get_font_options(context))
      contextOptions = cairo_font_options_copy(o);
    contextResolution = pango_cairo_context_get_resolution(context);
    // With a font map that isn't cairo's, the resolution stays at the default 96.
    if (PangoFontMap* map = pango_context_get_font_map(context); PANGO_IS_CAIRO_FONT_MAP(map))
      mapResolution = pango_cairo_font_map_get_resolution(PANGO_CAIRO_FONT_MAP(map));
    language = pango_context_get_language(context);
    baseDir = pango_context_get_base_dir(context);
    gravity = pango_context_get_base_gravity(context);
    gravityHint = pango_context_get_gravity_hint(context);
    roundPositions = pango_context_get_round_glyph_positions(context);
  }
  ~Setup() {
    cairo_font_options_destroy(cairoOptions);
    if (contextOptions) cairo_font_options_destroy(contextOptions);
  }
  // The destructor frees both option objects, so a copied Setup would free them twice.
  Setup(const Setup&) = delete;
  Setup& operator=(const Setup&) = delete;
  bool operator==(const Setup& o) const {
    // Two missing option sets count as equal, but a missing one and a set one do not.
    auto sameOptions = [](const cairo_font_options_t* a, const cairo_font_options_t* b) {
      return (!a && !b) || (a && b && cairo_font_options_equal(a, b));
    };
    // Numbers are compared exactly, as a slightly different matrix or resolution could already
    // change an extent. The languages are compared as pointers, which works because Pango keeps
    // one pointer for each language tag.
    return surfaceType == o.surfaceType && format == o.format && sameOptions(cairoOptions, o.cairoOptions) &&
           matrix.xx == o.matrix.xx && matrix.yx == o.matrix.yx && matrix.xy == o.matrix.xy &&
           matrix.yy == o.matrix.yy && matrix.x0 == o.matrix.x0 && matrix.y0 == o.matrix.y0 &&
           sameOptions(contextOptions, o.contextOptions) && contextResolution == o.contextResolution &&
           mapResolution == o.mapResolution && language == o.language && baseDir == o.baseDir &&
           gravity == o.gravity && gravityHint == o.gravityHint && roundPositions == o.roundPositions;
  }
};

// Shared by the job list, the threads at work on it and a Batch, so it lives until the last of
// them lets go.
struct TextMeasuringThreads::Job {
  PangoFontDescription* font = nullptr;
  const std::string_view* lines = nullptr;
  size_t count = 0;
  grid::Size* out = nullptr;
  // The first counter is the next line nobody has claimed and may run past the count. The second
  // is the number of lines already measured, and the batch is complete when it equals the count.
  std::atomic<size_t> next{0}, done{0};
  // A background batch's own lines and extents (lines and out point here).
  std::vector<std::string> ownedLines;
  std::vector<std::string_view> ownedViews;
  std::vector<grid::Size> ownedOut;
  std::mutex mutex;
  std::condition_variable finished;
  ~Job() {
    if (font) pango_font_description_free(font);
  }
};

namespace {

// Compares descriptions by value, since each list holds copies of its own and the pointers differ.
bool Holds(const std::vector<PangoFontDescription*>& fonts, const PangoFontDescription* font) {
  return std::any_of(fonts.begin(), fonts.end(),
                     [&](const PangoFontDescription* f) { return pango_font_description_equal(f, font); });
}

}  // namespace

struct TextMeasuringThreads::Worker {
  std::vector<PangoFontDescription*> known;  // under the pool's mutex
  // Atomic because MeasuredCounts reads it without the mutex while the worker adds to it.
  std::atomic<long> measured{0};
  ~Worker() {
    for (PangoFontDescription* f : known) pango_font_description_free(f);
  }
  bool Knows(const PangoFontDescription* font) const { return Holds(known, font); }
};

namespace {

// More fonts than a few screens use are not loaded ahead.
constexpr size_t kMaxFonts = 32;
// Lines a thread takes at a time: small, so that a slow thread holds up
// little at the end.
constexpr size_t kChunk = 32;

// Loads a font with the glyphs a grid mostly shows: Latin, kana, kanji,
// full- and half-width forms (each may come from a fallback font).
void LoadFont(PangoLayout* layout, const PangoFontDescription* font, std::string& utf8) {
  pango_layout_set_font_description(layout, font);
  static const char* const kSamples[] = {"Aa1 Wg", "あア亜表", "ＡＯ", "ｱｲ"};
  for (const char* s : kSamples) MeasureOnLayout(layout, s, utf8);
}

}  // namespace

TextMeasuringThreads::TextMeasuringThreads(cairo_t* cr, PangoLayout* model, int count,
                                           const std::vector<const PangoFontDescription*>& warmFonts,
                                           std::function<void()> beforeStart)
    : setup_(std::make_unique<Setup>(cr, model)), beforeStart_(std::move(beforeStart)) {
  // Null and repeated fonts are skipped. The descriptions are copied, so the caller may free its
  // own once the constructor returns.
  for (const PangoFontDescription* f : warmFonts)
    if (f && !Holds(fonts_, f) && fonts_.size() < kMaxFonts) fonts_.push_back(pango_font_description_copy(f));
  // All workers are created before the first thread starts, because a running thread indexes this
  // vector and must not meet it while it grows.
  for (int i = 0; i < count; ++i) workers_.push_back(std::make_unique<Worker>());
  for (int i = 0; i < count; ++i) threads_.emplace_back([this, i] { Run(*workers_[static_cast<size_t>(i)]); });
}

TextMeasuringThreads::~TextMeasuringThreads() {
  {
    // Set under the mutex, so that a worker between its test of the flag and its wait cannot miss
    // the wake-up.
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  // The fonts can be freed only after the joins, as a running worker still reads the list. A
  // worker inside Work first goes on until the job has no unclaimed lines.
  for (std::thread& t : threads_) t.join();
  for (PangoFontDescription* f : fonts_) pango_font_description_free(f);
}

TextMeasuringThreads* TextMeasuringThreads::Shared(cairo_t* cr, PangoLayout* model,
                                                   const std::vector<const PangoFontDescription*>& warmFonts) {
  // Started once, by the first grid of the process, and kept until it
  // ends; four threads besides the asking one measure a screen's texts in
  // about a fifth of the time and leave cores to the rest of the machine.
  static std::unique_ptr<TextMeasuringThreads> shared = [&] {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // With 8 cores this gives min(7, 4) = 4 threads, with 2 cores one. A single core gives 0, and
    // an unknown number, reported as 0, gives -1; both end in null.
    const int count = std::min(cores - 1, 4);
    return count > 0 ? std::make_unique<TextMeasuringThreads>(cr, model, count, warmFonts) : nullptr;
  }();
  return shared.get();
}

bool TextMeasuringThreads::Matches(cairo_t* cr, PangoLayout* layout) const {
  Setup other(cr, layout);
  // The workers draw on image surfaces, so a layout on any other kind of surface is refused even
  // when the two set-ups are equal.
  return other.surfaceType == CAIRO_SURFACE_TYPE_IMAGE && other == *setup_;
}

void TextMeasuringThreads::Run(Worker& w) {
  if (beforeStart_) beforeStart_();
  const Setup& s = *setup_;
  // A font map of its own lets this thread lay out text at the same time as the others.
  PangoFontMap* map = pango_cairo_font_map_new();
  pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), s.mapResolution);
  cairo_surface_t* surface = cairo_image_surface_create(s.format, 1, 1);
  cairo_t* cr = cairo_create(surface);
  cairo_set_font_options(cr, s.cairoOptions);
  cairo_set_matrix(cr, &s.matrix);
  PangoContext* context = pango_font_map_create_context(map);
  pango_context_set_language(context, s.language);
  pango_context_set_base_dir(context, s.baseDir);
  pango_context_set_base_gravity(context, s.gravity);
  pango_context_set_gravity_hint(context, s.gravityHint);
  pango_context_set_round_glyph_positions(context, s.roundPositions);
  if (s.contextOptions) pango_cairo_context_set_font_options(context, s.contextOptions);
  pango_cairo_context_set_resolution(context, s.contextResolution);
  // Carries the matrix and the surface's options over to the Pango context, so it must follow the
  // cairo settings above and precede the layout's creation.
  pango_cairo_update_context(cr, context);
  PangoLayout* layout = pango_layout_new(context);
  std::string utf8;

  std::unique_lock<std::mutex> lock(mutex_);
  // The mutex is held whenever the loop looks at the lists and released while it measures or
  // loads. After each piece of work both lists are searched afresh, so a new batch waits for at
  // most one font load of this worker.
  while (!stop_) {
    // A batch in a known font first: someone waits for it.
    auto open = std::find_if(jobs_.begin(), jobs_.end(), [&](const std::shared_ptr<Job>& j) {
      return j->next.load() < j->count && w.Knows(j->font);
    });
    if (open != jobs_.end()) {
      // This reference keeps the job and its font alive when the asking thread forgets the job
      // before this worker has left it.
      std::shared_ptr<Job> job = *open;
      lock.unlock();
      pango_layout_set_font_description(layout, job->font);
      Work(*job, layout, utf8, w.measured);
      lock.lock();
      continue;
    }
    auto unknown = std::find_if(fonts_.begin(), fonts_.end(), [&](const PangoFontDescription* f) { return !w.Knows(f); });
    if (unknown != fonts_.end()) {
      // The copy goes into the worker's known fonts, which ~Worker frees; the one in the shared
      // list stays with the pool.
      PangoFontDescription* font = pango_font_description_copy(*unknown);
      lock.unlock();
      LoadFont(layout, font, utf8);
      lock.lock();
      // Added only after loading and under the mutex, because Measure and Start count on a known
      // font being ready.
      w.known.push_back(font);
      learned_.notify_all();
      continue;
    }
    // Nothing is lost between the search and the wait: the mutex is held throughout, and jobs and
    // fonts are added under it. A wake-up without cause only repeats the search.
    wake_.wait(lock);
  }
  lock.unlock();
  g_object_unref(layout);
  g_object_unref(context);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  g_object_unref(map);
}

void TextMeasuringThreads::Work(Job& job, PangoLayout* layout, std::string& utf8, std::atomic<long>& counter) {
  while (true) {
    // Claims a chunk without a lock. With 300 lines the claims start at 0, 32 and so on up to 288;
    // the last one covers 288 to 299, and a further claim gets 320 and returns.
    const size_t first = job.next.fetch_add(kChunk);
    if (first >= job.count) return;
    const size_t end = std::min(first + kChunk, job.count);
    for (size_t i = first; i < end; ++i) job.out[i] = MeasureOnLayout(layout, job.lines[i], utf8);
    // Counted before the chunk is reported done, so the counts include the whole batch once the
    // waiting thread goes on.
    counter += static_cast<long>(end - first);
    // fetch_add returns the old total, so adding the chunk's size gives the new one. Just one
    // thread sees it reach the count, whichever finishes last.
    if (job.done.fetch_add(end - first) + (end - first) == job.count) {
      // The total changes outside this mutex. Without the lock the notification could fall between
      // the waiter's test and its sleep and be lost.
      std::lock_guard<std::mutex> lock(job.mutex);
      job.finished.notify_all();
    }
  }
}

void TextMeasuringThreads::Measure(const PangoFontDescription* font, const std::vector<std::string_view>& lines,
                                   grid::Size* out, PangoLayout* here, std::string& utf8) {
  std::shared_ptr<Job> job;
  {
    // The lock ends with this block, before any measuring, since the workers need the mutex to
    // find the job.
    std::lock_guard<std::mutex> lock(mutex_);
    const bool known = ThreadsKnowingLocked(font) > 0;
    // Loaded in the background, for the next batch.
    PrepareLocked(font);
    if (known && lines.size() >= kMinBatch) {
      job = std::make_shared<Job>();
      job->font = pango_font_description_copy(font);
      // The job only points at the caller's lines and results. That holds because this method does
      // not return before every line is measured, and a worker arriving later finds no line to
      // claim.
      job->lines = lines.data();
      job->count = lines.size();
      job->out = out;
      // Before any background batch: someone waits for this one.
      jobs_.insert(jobs_.begin(), job);
      wake_.notify_all();
    }
  }
  // Reached with 255 lines or fewer, or while no worker knows the font. The results are the same,
  // only slower.
  if (!job) {
    for (size_t i = 0; i < lines.size(); ++i) out[i] = MeasureOnLayout(here, lines[i], utf8);
    askingCount_ += static_cast<long>(lines.size());
    return;
  }
  // The asking thread takes chunks like a worker, so the batch completes even if every worker is
  // busy elsewhere.
  Work(*job, here, utf8, askingCount_);
  WaitFor(*job);
  Forget(job);
}

void TextMeasuringThreads::WaitFor(Job& job) {
  std::unique_lock<std::mutex> lock(job.mutex);
  job.finished.wait(lock, [&] { return job.done.load() == job.count; });
}

void TextMeasuringThreads::Forget(const std::shared_ptr<Job>& job) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase(jobs_, job);
}

std::shared_ptr<TextMeasuringThreads::Batch> TextMeasuringThreads::Start(const PangoFontDescription* font,
                                                                         std::vector<std::string>&& lines) {
  std::lock_guard<std::mutex> lock(mutex_);
  PrepareLocked(font);
  // Returns before the lines are moved from, so on null the caller still has them.
  if (!font || ThreadsKnowingLocked(font) == 0 || lines.empty()) return nullptr;
  auto job = std::make_shared<Job>();
  job->font = pango_font_description_copy(font);
  job->ownedLines = std::move(lines);
  // The views point into the owned strings, so they are made after the move and the strings must
  // stay unchanged from here on.
  job->ownedViews.assign(job->ownedLines.begin(), job->ownedLines.end());
  // Sized in advance: the threads write to separate elements, and the vector must not reallocate
  // under them.
  job->ownedOut.assign(job->ownedLines.size(), grid::Size{});
  job->lines = job->ownedViews.data();
  job->count = job->ownedViews.size();
  job->out = job->ownedOut.data();
  // Added at the end, behind the batches that Measure puts at the front.
  jobs_.push_back(job);
  wake_.notify_all();
  auto batch = std::make_shared<Batch>();
  batch->job_ = std::move(job);
  return batch;
}

void TextMeasuringThreads::Finish(Batch& batch, PangoLayout* here, std::string& utf8) {
  // Takes whatever chunks are still unclaimed, perhaps none, and then waits for those the workers
  // hold. The extents are complete only after that wait.
  Work(*batch.job_, here, utf8, askingCount_);
  WaitFor(*batch.job_);
  Forget(batch.job_);
}

void TextMeasuringThreads::Cancel(const std::shared_ptr<Batch>& batch) {
  if (!batch) return;
  // No thread starts on it any more; those at work on a chunk finish it
  // into the job's own extents.
  batch->job_->next.store(batch->job_->count);
  // Does not wait for the workers. Each holds its own reference to the job, so the caller may drop
  // the batch at once.
  Forget(batch->job_);
}

const std::vector<std::string>& TextMeasuringThreads::Batch::Lines() const { return job_->ownedLines; }
const std::vector<grid::Size>& TextMeasuringThreads::Batch::Extents() const { return job_->ownedOut; }

void TextMeasuringThreads::Prepare(const PangoFontDescription* font) {
  std::lock_guard<std::mutex> lock(mutex_);
  PrepareLocked(font);
}

void TextMeasuringThreads::PrepareLocked(const PangoFontDescription* font) {
  // Once 32 fonts are listed a further one is not loaded. No worker ever knows it, so Measure does
  // its lines on the asking thread and Start returns null.
  if (!font || Holds(fonts_, font) || fonts_.size() >= kMaxFonts) return;
  fonts_.push_back(pango_font_description_copy(font));
  wake_.notify_all();
}

int TextMeasuringThreads::ThreadsKnowing(const PangoFontDescription* font) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return ThreadsKnowingLocked(font);
}

// The caller must hold the mutex, because workers add to their known fonts under it.
int TextMeasuringThreads::ThreadsKnowingLocked(const PangoFontDescription* font) const {
  int n = 0;
  for (const auto& w : workers_) n += w->Knows(font) ? 1 : 0;
  return n;
}

bool TextMeasuringThreads::WaitUntilAllKnow(const PangoFontDescription* font, int ms) const {
  std::unique_lock<std::mutex> lock(mutex_);
  // Returns false when the time runs out. This only waits and does not ask for the font, so
  // Prepare or a batch must have listed it before.
  return learned_.wait_for(lock, std::chrono::milliseconds(ms), [&] {
    return std::all_of(workers_.begin(), workers_.end(), [&](const auto& w) { return w->Knows(font); });
  });
}

std::vector<long> TextMeasuringThreads::MeasuredCounts() const {
  std::vector<long> counts;
  for (const auto& w : workers_) counts.push_back(w->measured.load());
  counts.push_back(askingCount_.load());
  return counts;
}

}  // namespace gridwx
