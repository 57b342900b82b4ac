/*
 * Finds the registered help document, sorts it by its scheme into web address or local file, and
 * hands it to a replaceable opener only when it passes the checks for its kind.
 */
#include "shell/menu/AyudaDocumento.h"

#include "data/Tfunc.h"
#include "platform/ui/Dialogs.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace qv::shell {

std::function<bool(const QUrl &)> abreUrlEnEscritorio = [](const QUrl &url) { return QDesktopServices::openUrl(url); };

bool abreDocumentoAyuda(const QString &nomForma, const QString &referencia) {
    const QString documento = func->BuscaDocAyuda(nomForma, referencia).trimmed();
    if (documento.isEmpty()) {
        qv::ui::message(QStringLiteral("No hay un documento de ayuda registrado para esta ventana."),
                        qv::ui::Icon::Information);
        return false;
    }
    QUrl url(documento, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    bool abrible = false;
    if (esquema == QLatin1String("http") || esquema == QLatin1String("https")) {
        // A web address needs a host: "http:" alone has the right scheme but is refused.
        abrible = url.isValid() && !url.host().isEmpty();
    } else {
        // A local file: a path, or a file: address.
        const QString ruta = esquema == QLatin1String("file") ? url.toLocalFile() : documento;
        const QFileInfo archivo(ruta);
        // Other schemes, such as mailto, match none of these conditions, so abrible stays false
        // and the warning is shown.
        if (esquema.isEmpty() || esquema == QLatin1String("file") || ruta.startsWith(u'/')) {
            abrible = archivo.isFile() && !archivo.isExecutable();
            // A relative path is resolved against the current working directory.
            url = QUrl::fromLocalFile(archivo.absoluteFilePath());
        }
    }
    // The opener is not called when abrible is false.
    if (!abrible || !abreUrlEnEscritorio(url)) {
        qv::ui::message(QStringLiteral("No se pudo abrir el documento de ayuda \"%1\".").arg(documento),
                        qv::ui::Icon::Warning);
        return false;
    }
    return true;
}

}  // namespace qv::shell
