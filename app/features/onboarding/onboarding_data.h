// The onboarding slides that the service supplies, loaded once per run: a second visit of the
// onboarding page shows the same slides without a new request.
#pragma once

#include "core/state/state.h"
#include "core/utils/record_fields.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

namespace lirafon {

struct OnboardingSlide {
    Q_GADGET
    Q_PROPERTY(QString image MEMBER image)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString text MEMBER text)

public:
    QString image;   // picture address, "" for none
    QString title;
    QString text;

    LIRAFON_RECORD(OnboardingSlide)
    static void fields(auto& field)
    {
        field("image", &OnboardingSlide::image, anyValueAsText);
        field("title", &OnboardingSlide::title, anyValueAsText);
        field("text", &OnboardingSlide::text, anyValueAsText);
    }
};

// Shown as a list model of its slides (HolderModel), beside their count.
struct OnboardingData {
    Q_GADGET
    Q_PROPERTY(int slideCount READ slideCount)

public:
    QList<OnboardingSlide> slides;   // in the service's order
    static constexpr auto rows = &OnboardingData::slides;

    LIRAFON_RECORD(OnboardingData)
    static void fields(auto& field)
    {
        field("slides", &OnboardingData::slides);
    }

    int slideCount() const { return int(slides.size()); }
};

QCoro::Task<OnboardingData> loadOnboardingData(RefHandle ref);
inline const auto onboardingDataProvider = FutureProvider<OnboardingData>(loadOnboardingData);

} // namespace lirafon
