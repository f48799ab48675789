// The banner slider's layout and autoplay: one to three slides in view by the width the slider
// gets, and every 5 seconds a step to the next slide (the last followed by the first) while more
// slides exist than fit. The carousel is rebuilt, at the current slide, only on the first layout
// and when the column count changes; each rebuild restarts the autoplay, so that a resize within
// a count keeps both. A tick while the slider is not shown does nothing.
//
// The view binds the inputs and follows `layoutGeneration` (rebuild at `currentIndex`) and
// `stepTo` (animate there); a swipe reports its page with pageChanged.
#pragma once

#include "core/utils/clock.h"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>

#include <chrono>
#include <memory>

namespace lirafon {

class BannerSliderState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int slideCount READ slideCount WRITE setSlideCount NOTIFY slideCountChanged FINAL)
    // The width the slider gets (not the window's).
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY layoutChanged FINAL)
    // Whether the carousel is on screen.
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged FINAL)
    Q_PROPERTY(int columns READ columns NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal carouselHeight READ carouselHeight NOTIFY layoutChanged FINAL)
    // Counts the carousel's rebuilds.
    Q_PROPERTY(int layoutGeneration READ layoutGeneration NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged FINAL)
    Q_PROPERTY(bool autoplaying READ autoplaying NOTIFY autoplayingChanged FINAL)
    Q_PROPERTY(int stepDuration READ stepDuration CONSTANT FINAL)

public:
    static constexpr std::chrono::milliseconds kAutoplayInterval{5000};
    static constexpr std::chrono::milliseconds kStepDuration{450};

    // With the clock of the engine's container (the system clock without one).
    explicit BannerSliderState(QObject* parent = nullptr);
    BannerSliderState(std::shared_ptr<Clock> clock, QObject* parent = nullptr);
    ~BannerSliderState() override;

    // 3 from 1024, 2 from 600, else 1.
    static int columnsFor(qreal width);

    int slideCount() const { return m_slideCount; }
    void setSlideCount(int count);
    qreal width() const { return m_width; }
    void setWidth(qreal width);
    bool shown() const { return m_shown; }
    void setShown(bool shown);
    int columns() const { return m_columns; }
    qreal carouselHeight() const;
    int layoutGeneration() const { return m_layoutGeneration; }
    int currentIndex() const { return m_currentIndex; }
    bool autoplaying() const { return m_autoplay != nullptr; }
    static int stepDuration() { return int(kStepDuration.count()); }

    // The page the carousel came to by a swipe or a step.
    Q_INVOKABLE void pageChanged(int index);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void slideCountChanged();
    void shownChanged();
    void layoutChanged();
    void currentIndexChanged();
    void autoplayingChanged();
    // The carousel animates to the slide over kStepDuration with an ease-out cubic.
    void stepTo(int index);

private:
    void sync();
    void restartAutoplay();
    void tick();
    void setCurrentIndex(int index);

    std::shared_ptr<Clock> m_clock;
    std::unique_ptr<ClockTimer> m_autoplay;
    int m_slideCount = 0;
    qreal m_width = 0;
    bool m_shown = true;
    int m_columns = 0;
    int m_layoutGeneration = 0;
    int m_currentIndex = 0;
};

} // namespace lirafon
