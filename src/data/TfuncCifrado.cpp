// The stored-password cipher (qv::os::StoredPassword says how a password is
// kept) and the Access connection string.
#include "data/Tfunc.h"

#include "platform/os/StoredPassword.h"

// The counterpart of DesencriptaTexto: both must stay on the same StoredPassword scheme, or
// passwords already stored could no longer be read.
QString Tfunc::EncriptaTexto(const QString &texto) const {
    return qv::os::StoredPassword::encipher(texto);
}

QString Tfunc::DesencriptaTexto(const QString &texto) const {
    // Text that is not base64 decodes to nothing, and then there is no length.
    const std::optional<QString> claro = qv::os::StoredPassword::decipher(texto);
    // An empty optional means the text could not be deciphered, which is different from a password
    // that is itself empty. Throwing keeps the two apart for the caller.
    if (!claro) throw qv::StreamReadError(QStringLiteral("Error de lectura del flujo: el texto cifrado no es válido."));
    return *claro;
}

// Goes through clear instead of decipher and has no failure branch of its own, so the exception of
// DesencriptaTexto is not raised here.
QString Tfunc::ClaveGuardada(const QString &almacenada) {
    return qv::os::StoredPassword::clear(almacenada);
}

// The password stands between single quotes, so each quote inside it is doubled: a'b becomes
// 'a''b'. The doubling is done on a copy, as the parameter is const. Settings left blank are
// written as a pair of double quotes.
QString Tfunc::ArmaCadenaConexionADO(const QString &usuario, const QString &password, const QString &origen) const {
    QString pw = password;
    pw.replace(u'\'', QStringLiteral("''"));
    const QString empty = QStringLiteral("\"\"");
    const QStringList pairs = {
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0"),
        QStringLiteral("User ID=") + usuario,
        QStringLiteral("Data Source=") + origen,
        QStringLiteral("Mode=Share Deny None"),
        QStringLiteral("Extended Properties=") + empty,
        QStringLiteral("Persist Security Info=False"),
        QStringLiteral("Jet OLEDB:System database=") + empty,
        QStringLiteral("Jet OLEDB:Registry Path=") + empty,
        QStringLiteral("Jet OLEDB:Database Password='") + pw + u'\'',
        QStringLiteral("Jet OLEDB:Engine Type=5"),
        QStringLiteral("Jet OLEDB:Database Locking Mode=1"),
        QStringLiteral("Jet OLEDB:Global Partial Bulk Ops=2"),
        QStringLiteral("Jet OLEDB:Global Bulk Transactions=1"),
        QStringLiteral("Jet OLEDB:New Database Password=") + empty,
        QStringLiteral("Jet OLEDB:Create System Database=False"),
        QStringLiteral("Jet OLEDB:Encrypt Database=False"),
        QStringLiteral("Jet OLEDB:Don't Copy Locale on Compact=False"),
        QStringLiteral("Jet OLEDB:Compact Without Replica Repair=False"),
        QStringLiteral("Jet OLEDB:SFP=False"),
    };
    // The separator goes only between pairs, so the string ends without a semicolon.
    return pairs.join(u';');
}
