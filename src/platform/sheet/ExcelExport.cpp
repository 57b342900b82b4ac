#include "platform/sheet/ExcelExport.h"

#include "platform/report/DataConnection.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Dialogs.h"

#include <xlsxwriter.h>
#include <QAbstractItemModel>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <map>

namespace qv::sheet {

using qv::report::ReportError;

namespace {

// One workbook being written into a scratch folder; commit() moves its bytes
// to the destination through QSaveFile.
class Libro {
public:
    Libro(const QString &archivo, const QString &hoja) : archivo_(archivo) {
        if (!dir_.isValid())
            throw ReportError(QStringLiteral("No se pudo crear una carpeta temporal para el archivo de Excel."));
        temp_ = dir_.filePath(QStringLiteral("libro.xlsx")).toLocal8Bit();
        lxw_workbook_options opts{};
        opts.constant_memory = LXW_TRUE;
        const QByteArray tmpdir = dir_.path().toLocal8Bit();
        opts.tmpdir = const_cast<char *>(tmpdir.constData());
        book_ = workbook_new_opt(temp_.constData(), &opts);
        if (!book_) throw ReportError(QStringLiteral("No se pudo crear el archivo de Excel \"%1\".").arg(archivo));
        const QByteArray name = (hoja.isEmpty() ? QStringLiteral("Hoja1") : hoja.left(31)).toUtf8();
        sheet_ = workbook_add_worksheet(book_, name.constData());
        bold_ = workbook_add_format(book_);
        format_set_bold(bold_);
        money_ = workbook_add_format(book_);
        format_set_num_format(money_, "#,##0.00");
    }
    ~Libro() {
        if (book_) workbook_close(book_);
    }

    void titulo(int col, const QString &text, const QColor &fondo = {}) {
        const QByteArray t = text.toUtf8();
        worksheet_write_string(sheet_, 0, lxw_col_t(col), t.constData(), formato(Negrita, fondo));
        worksheet_set_column(sheet_, lxw_col_t(col), lxw_col_t(col), std::clamp(double(text.size()) + 4, 10.0, 60.0),
                             nullptr);
    }
    // Rows are written in order (constant-memory mode).
    void celda(int row, int col, const QString &text, bool numerica, const QColor &fondo = {}) {
        if (numerica) {
            QString plain = text.trimmed();
            plain.remove(u',');
            plain.remove(u'$');
            bool ok = false;
            const double v = plain.toDouble(&ok);
            if (ok) {
                worksheet_write_number(sheet_, lxw_row_t(row), lxw_col_t(col), v,
                                       formato(plain.contains(u'.') ? Importe : Simple, fondo));
                return;
            }
        }
        if (text.isEmpty()) {
            // An empty filled cell still carries its fill.
            if (fondo.isValid()) worksheet_write_blank(sheet_, lxw_row_t(row), lxw_col_t(col), formato(Simple, fondo));
            return;
        }
        const QByteArray t = text.toUtf8();
        worksheet_write_string(sheet_, lxw_row_t(row), lxw_col_t(col), t.constData(), formato(Simple, fondo));
    }

    void commit() {
        const lxw_error err = workbook_close(book_);
        book_ = nullptr;
        if (err != LXW_NO_ERROR)
            throw ReportError(QStringLiteral("No se pudo escribir el archivo de Excel \"%1\": %2")
                                  .arg(archivo_, QString::fromUtf8(lxw_strerror(err))));
        QFile in(QString::fromLocal8Bit(temp_));
        if (!in.open(QIODevice::ReadOnly))
            throw ReportError(QStringLiteral("No se pudo leer el archivo de Excel generado."));
        QSaveFile out(archivo_);
        if (!out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0 || !out.commit())
            throw ReportError(
                QStringLiteral("No se pudo escribir el archivo \"%1\": %2").arg(archivo_, out.errorString()));
    }

private:
    enum Clase { Simple, Negrita, Importe };
    // The cell format of a kind of cell with a fill, made once per colour.
    lxw_format *formato(Clase clase, const QColor &fondo) {
        lxw_format *base = clase == Negrita ? bold_ : clase == Importe ? money_ : nullptr;
        if (!fondo.isValid()) return base;
        const quint64 clave = (quint64(fondo.rgb() & 0xFFFFFF) << 2) | quint64(clase);
        auto it = rellenos_.find(clave);
        if (it != rellenos_.end()) return it->second;
        lxw_format *f = workbook_add_format(book_);
        if (clase == Negrita) format_set_bold(f);
        if (clase == Importe) format_set_num_format(f, "#,##0.00");
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, lxw_color_t(fondo.rgb() & 0xFFFFFF));
        rellenos_.emplace(clave, f);
        return f;
    }

    QString archivo_;
    QTemporaryDir dir_;
    QByteArray temp_;
    lxw_workbook *book_ = nullptr;
    lxw_worksheet *sheet_ = nullptr;
    lxw_format *bold_ = nullptr;
    lxw_format *money_ = nullptr;
    std::map<quint64, lxw_format *> rellenos_;
};

bool pareceNumero(const QVariant &v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return true;
        default:
            return false;
    }
}

}  // namespace

void exportarExcel(const QString &archivo, const QAbstractItemModel &modelo, const QString &hoja) {
    Libro libro(archivo, hoja);
    const int cols = modelo.columnCount();
    for (int c = 0; c < cols; ++c) libro.titulo(c, modelo.headerData(c, Qt::Horizontal).toString());
    for (int r = 0; r < modelo.rowCount(); ++r)
        for (int c = 0; c < cols; ++c) {
            const QVariant v = modelo.data(modelo.index(r, c));
            libro.celda(r + 1, c, v.toString(), pareceNumero(v));
        }
    libro.commit();
}

void exportarFilas(const QString &archivo, const QString &titulo, const QList<QVariantList> &filas, int columnas,
                   const QString &hoja, const std::function<QColor(int fila, int columna)> &fondo) {
    Libro libro(archivo, hoja);
    const auto relleno = [&fondo](int fila, int columna) { return fondo ? fondo(fila, columna) : QColor(); };
    for (int c = 0; c < columnas; ++c) libro.titulo(c, c == 0 ? titulo : QString(), relleno(0, c));
    for (int r = 0; r < filas.size(); ++r)
        for (int c = 0; c < columnas; ++c) {
            const QVariant v = c < filas[r].size() ? filas[r][c] : QVariant();
            libro.celda(r + 1, c, v.toString(), pareceNumero(v), relleno(r + 1, c));
        }
    libro.commit();
}

void guardaLibro(const QString &propuesto, const std::function<QString(const QString &)> &elegir,
                 const std::function<void(const QString &archivo)> &escribe) {
    const QString archivo = elegir
                                ? elegir(propuesto)
                                : qv::ui::saveFileName(QString(), propuesto, QStringLiteral("Libro de Excel (*.xlsx)"));
    if (archivo.isEmpty()) return;
    try {
        escribe(archivo);
    } catch (const ReportError &e) {
        qv::ui::message(e.message());
    }
}

void exportarExcel(const QString &archivo, qv::report::DataConnection &conexion, const QString &hoja,
                   const std::function<QColor(int fila, int columna)> &fondo) {
    Libro libro(archivo, hoja);
    const int count = conexion.open();
    const QList<qv::report::Column> cols = conexion.columns();
    const auto relleno = [&fondo](int fila, int columna) { return fondo ? fondo(fila, columna) : QColor(); };
    for (int c = 0; c < cols.size(); ++c) libro.titulo(c, cols[c].name, relleno(0, c));
    for (int r = 0; r < count; ++r) {
        const QStringList values = conexion.row(r);
        for (int c = 0; c < cols.size() && c < values.size(); ++c) {
            const auto t = cols[c].type;
            const bool num = t == qv::report::DataType::Integer || t == qv::report::DataType::Currency;
            libro.celda(r + 1, c, values[c], num, relleno(r + 1, c));
        }
    }
    libro.commit();
}

}  // namespace qv::sheet
