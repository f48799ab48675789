// The onboarding slides that the service supplies, loaded once per run: a second visit of the
// onboarding page shows the same slides without a new request.
#pragma once

#include "core/state/state.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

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

    // A missing or null key gives ""; any other value is taken in its text form.
    static OnboardingSlide fromJson(const QJsonObject& json);
    bool operator==(const OnboardingSlide&) const = default;
};

struct OnboardingData {
    Q_GADGET
    Q_PROPERTY(QVariantList slides READ slidesForQml)

public:
    QList<OnboardingSlide> slides;   // in the service's order

    // The entry "slides" of the reply's data object: absent or null gives no slides; anything but
    // a list of objects throws JsonTypeError.
    static OnboardingData fromJson(const QJsonObject& data);
    QVariantList slidesForQml() const;
    bool operator==(const OnboardingData&) const = default;
};

QCoro::Task<OnboardingData> loadOnboardingData(RefHandle ref);
inline const auto onboardingDataProvider = FutureProvider<OnboardingData>(loadOnboardingData);

} // namespace lirafon
