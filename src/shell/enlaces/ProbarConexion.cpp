#include "shell/enlaces/ProbarConexion.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

#include <QFont>
#include <QLabel>

namespace qv::shell {

bool conectaServidor(db::Connection &c, const QString &servidor, const QString &baseDatos, const QString &usuario,
                     const QString &password, bool mostrarError) {
    c.disconnect();
    c.setUser(usuario);
    c.setPassword(password);
    c.setDatabase(baseDatos);
    c.setServer(servidor);
    try {
        c.connect();
    } catch (const db::DbError &e) {
        c.disconnect();
        if (mostrarError) qv::ui::message(e.text());
    }
    return c.connected();
}

void muestraEstadoConexion(QLabel *lblEstado, bool on) {
    QFont f = lblEstado->font();
    f.setBold(on);
    lblEstado->setFont(f);
    lblEstado->setStyleSheet(on ? QStringLiteral("color: blue;") : QString());
    lblEstado->setText(on ? QStringLiteral("Conectado") : QStringLiteral("Desconectado"));
    lblEstado->show();
}

}  // namespace qv::shell
