/*
 * Works out the slider's columns from its width and drives a repeating timer that steps the
 * current slide. Setters feed sync(), which does nothing until a clock, a slide and a positive
 * width are all there, so they may arrive in any order. A new column count then rebuilds the
 * layout and restarts the timer.
 */
#include "banner_slider_state.h"

#include "core/state/clock_provider.h"
#include "core/state/holder.h"
#include "core/state/provider_container.h"

#include <algorithm>

namespace lirafon {

BannerSliderState::BannerSliderState(QObject* parent)
    : QObject(parent)
{
}

BannerSliderState::BannerSliderState(std::shared_ptr<Clock> clock, QObject* parent)
    : QObject(parent)
    , m_clock(std::move(clock))
{
}

BannerSliderState::~BannerSliderState() = default;

int BannerSliderState::columnsFor(qreal width)
{
    return width >= 1024 ? 3 : width >= 600 ? 2 : 1;
}

void BannerSliderState::componentComplete()
{
    // A clock given to the constructor stays; otherwise inputs bound before this point have waited
    // for the clock, and sync() lays them out now.
    if (m_clock)
        return;
    ProviderContainer* container = attachedContainer(qmlEngine(this));
    m_clock = container ? container->read(clockProvider) : Clock::system();
    sync();
}

void BannerSliderState::setSlideCount(int count)
{
    if (m_slideCount == count)
        return;
    // Taken before the count changes, to see whether the need for autoplay flips. With 3 columns,
    // going from 4 slides to 3 stops the timer, while going from 5 to 4 leaves it running
    // undisturbed.
    const bool wanted = m_columns > 0 && m_columns < m_slideCount;
    m_slideCount = count;
    emit slideCountChanged();
    // A refresh that shortens the slides leaves the current slide in range.
    setCurrentIndex(std::clamp(m_currentIndex, 0, std::max(0, count - 1)));
    if (m_columns > 0 && (m_columns < m_slideCount) != wanted)
        restartAutoplay();
    sync();
}

void BannerSliderState::setWidth(qreal width)
{
    if (qFuzzyCompare(m_width, width))
        return;
    m_width = width;
    sync();
    // Emitted even when the column count stays, because the height follows the width: 1200 in 3
    // columns gives 1200 / 3 / 2.5 = 160.
    emit layoutChanged();
}

void BannerSliderState::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    emit shownChanged();
}

qreal BannerSliderState::carouselHeight() const
{
    return m_columns > 0 ? m_width / m_columns / 2.5 : 0;
}

void BannerSliderState::pageChanged(int index)
{
    if (m_slideCount > 0)
        setCurrentIndex(std::clamp(index, 0, m_slideCount - 1));
}

void BannerSliderState::sync()
{
    if (!m_clock || m_slideCount == 0 || m_width <= 0)
        return;
    const int columns = columnsFor(m_width);
    if (columns == m_columns)
        return;
    m_columns = columns;
    setCurrentIndex(std::clamp(m_currentIndex, 0, m_slideCount - 1));
    // Index and generation are both updated before the signal, so a view that rebuilds on it
    // starts at a valid slide.
    ++m_layoutGeneration;
    emit layoutChanged();
    restartAutoplay();
}

void BannerSliderState::restartAutoplay()
{
    const bool was = autoplaying();
    // Dropping the old timer first makes the next step come a full interval after the restart.
    m_autoplay.reset();
    if (m_columns < m_slideCount)
        m_autoplay = m_clock->schedule(kAutoplayInterval, true, [this] { tick(); });
    if (autoplaying() != was)
        emit autoplayingChanged();
}

void BannerSliderState::tick()
{
    if (!m_shown || m_slideCount == 0)
        return;
    // The remainder wraps the last slide to the first: with 4 slides, index 3 gives 4 % 4 = 0.
    const int next = (m_currentIndex + 1) % m_slideCount;
    setCurrentIndex(next);
    emit stepTo(next);
}

void BannerSliderState::setCurrentIndex(int index)
{
    if (m_currentIndex == index)
        return;
    m_currentIndex = index;
    emit currentIndexChanged();
}

} // namespace lirafon
