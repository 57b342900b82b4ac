/*
 * Asks the user, through dialogs, for what is needed to mail or cancel a stamped document. The
 * functions share no state: each answers by its return value and, where it has them, through the
 * caller's field or strings.
 */
#include "documents/SalidaDocumento.h"

#include "platform/ui/Dialogs.h"

#include <QLineEdit>

namespace qv::documents {

bool preguntaEnvioCorreo(QLineEdit *para) {
    if (!qv::ui::confirm(QStringLiteral("¿Desea enviar por correo la factura?"))) return false;
    // With no field given, the address is not asked for.
    if (para && para->text().trimmed().isEmpty()) {
        qv::ui::InputRequest pide;
        pide.caption = QStringLiteral("CORREO DEL CLIENTE: ");
        pide.prompt = QStringLiteral("Capture el correo del cliente");
        if (const auto correo = qv::ui::Dialogs::current().input(pide)) para->setText(*correo);
    }
    return true;
}

QString claveCorreo(const QString &guardada) {
    QString clave = guardada;
    if (clave.isEmpty())
        clave = qv::ui::inputBox(QStringLiteral("SE REQUIERE LA CLAVE DEL CORREO"),
                                 QStringLiteral("Introduzca su Clave de Correo"), QString(), true)
                    .value_or(QString());
    // A cancelled box and an empty password both end here as an empty text.
    if (clave.isEmpty())
        qv::ui::message(QStringLiteral("Necesita capturar la contraseña de su correo. No se envió el correo"));
    return clave;
}

bool motivoCancelacion(int indice, const qv::ui::Lista &claves, QString &motivo, QString &uuidSustitucion) {
    // An index of -1, nothing selected, gives the same empty motive as a blank key.
    motivo = indice >= 0 ? claves.item(indice).trimmed() : QString();
    if (motivo.isEmpty()) {
        qv::ui::message(QStringLiteral("Debe seleccionar un motivo de cancelación"));
        return false;
    }
    // A UUID left from an earlier choice of "01" would otherwise go along with, say, "02".
    if (motivo != QLatin1String("01")) {
        uuidSustitucion.clear();
        return true;
    }
    if (uuidSustitucion.trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Debe seleccionar la factura nueva con la que se reemplazó esta factura"));
        return false;
    }
    return true;
}

}  // namespace qv::documents
