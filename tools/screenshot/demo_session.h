// What a program that drives the client against the demo service sets up first: data folders of
// its own, the demo service itself, and preferences as an earlier run left them.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

// Gives the client a data folder of its own under `root`, so it never touches a real installation.
void isolateDataFolders(const QString& root);

// Starts the client with these preferences ("key=json value") in its store, as an earlier run left
// them; false when one is not of that form or the store cannot be written.
bool seedPreferences(const QStringList& assignments);

// The demo service for as long as this object lives.
class DemoService {
public:
    DemoService() = default;
    ~DemoService();
    DemoService(const DemoService&) = delete;
    DemoService& operator=(const DemoService&) = delete;

    // Starts the service (`program`); its site address, or none when it does not start.
    std::optional<QString> start(const QString& program);

private:
    QProcess m_process;
};
