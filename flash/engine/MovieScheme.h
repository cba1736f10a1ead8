#pragma once
// The one way into the player's page: the scheme "merolt", host "player". It serves the
// page and its script (built into the plugin), Ruffle's files (from the "ruffle" folder
// beside the program) and the movies the views have registered. Nothing else is reachable:
// no other file, and no network.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QWebEngineUrlSchemeHandler>

namespace merolt {

inline constexpr char MovieSchemeName[] = "merolt";

class TMovieScheme : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
  public:
    // RuffleFolder: where Ruffle's files lie.
    TMovieScheme(const QString& RuffleFolder, QObject* Parent);

    // Registers the scheme with the web engine; before the engine's first profile.
    static void Register();

    // The address a view loads File under. With Loop off the movie is served with a stop
    // at its last frame.
    QString AddMovie(const QString& File, bool Loop);
    void RemoveMovie(const QString& Address);

    void requestStarted(QWebEngineUrlRequestJob* Job) override;

  private:
    struct TMovie {
        QString File;
        bool Loop = true;
    };
    QString FRuffleFolder;
    QHash<QString, TMovie> FMovies;  // by path, "/movie/<n>.swf"
    int FNextMovie = 1;
};

}  // namespace merolt
