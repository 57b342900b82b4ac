/*
 * Writes one-sheet workbooks from a grid model, a list of rows or a data connection. Each export
 * builds a Libro, writes the heading in sheet row 0 and the data from row 1 down, and ends with
 * commit(). The workbook is built in a temporary folder and reaches the destination only in
 * commit(), so an error raised earlier leaves an existing file untouched. Rows must be written
 * from top to bottom, because the library runs in constant-memory mode and lets go of a row once a
 * later one begins.
 */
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
        // The library takes the path as bytes in the local encoding; commit() decodes it the same
        // way to read the file back.
        temp_ = dir_.filePath(QStringLiteral("libro.xlsx")).toLocal8Bit();
        lxw_workbook_options opts{};
        opts.constant_memory = LXW_TRUE;
        const QByteArray tmpdir = dir_.path().toLocal8Bit();
        opts.tmpdir = const_cast<char *>(tmpdir.constData());
        book_ = workbook_new_opt(temp_.constData(), &opts);
        if (!book_) throw ReportError(QStringLiteral("No se pudo crear el archivo de Excel \"%1\".").arg(archivo));
        // Excel limits sheet names to 31 characters.
        const QByteArray name = (hoja.isEmpty() ? QStringLiteral("Hoja1") : hoja.left(31)).toUtf8();
        sheet_ = workbook_add_worksheet(book_, name.constData());
        bold_ = workbook_add_format(book_);
        format_set_bold(bold_);
        money_ = workbook_add_format(book_);
        format_set_num_format(money_, "#,##0.00");
    }
    ~Libro() {
        // Reached with an open book only when commit() did not run, as when an exception passes
        // through. Closing frees the workbook, and its output stays in the scratch folder, which
        // is removed afterwards because dir_ is destroyed after this body.
        if (book_) workbook_close(book_);
    }

    void titulo(int col, const QString &text, const EstiloCelda &estilo = {}) {
        const QByteArray t = text.toUtf8();
        worksheet_write_string(sheet_, 0, lxw_col_t(col), t.constData(), formato(Negrita, estilo));
        // The width follows the title's length alone: a 7-character title gives 11, an empty one
        // the minimum of 10, and a title of 56 or more the maximum of 60.
        worksheet_set_column(sheet_, lxw_col_t(col), lxw_col_t(col), std::clamp(double(text.size()) + 4, 10.0, 60.0),
                             nullptr);
    }
    // Rows are written in order (constant-memory mode).
    void celda(int row, int col, const QString &text, bool numerica, const EstiloCelda &estilo = {}) {
        // The text is parsed once commas and dollar signs are removed, and a point selects the
        // amount format: "$1,234.50" becomes 1234.5 shown with two decimals, while "1,234" becomes
        // 1234 with no number format. Text that does not parse, including empty text, falls
        // through to the cases below.
        if (numerica) {
            QString plain = text.trimmed();
            plain.remove(u',');
            plain.remove(u'$');
            bool ok = false;
            const double v = plain.toDouble(&ok);
            if (ok) {
                worksheet_write_number(sheet_, lxw_row_t(row), lxw_col_t(col), v,
                                       formato(plain.contains(u'.') ? Importe : Simple, estilo));
                return;
            }
        }
        if (text.isEmpty()) {
            // An empty cell with a look of its own still carries it.
            if (estilo.fondo.isValid() || estilo.negrita || estilo.alineacion)
                worksheet_write_blank(sheet_, lxw_row_t(row), lxw_col_t(col), formato(Simple, estilo));
            return;
        }
        const QByteArray t = text.toUtf8();
        worksheet_write_string(sheet_, lxw_row_t(row), lxw_col_t(col), t.constData(), formato(Simple, estilo));
    }

    // One row merged across columns [0, ultima], its text centred.
    void unida(int row, int ultima, const QString &text, bool negrita, EstiloCelda estilo) {
        // The style is taken by value because its alignment is overwritten here.
        estilo.alineacion = Qt::AlignHCenter;
        const QByteArray t = text.toUtf8();
        worksheet_merge_range(sheet_, lxw_row_t(row), 0, lxw_row_t(row), lxw_col_t(ultima), t.constData(),
                              formato(negrita ? Negrita : Simple, estilo));
    }

    void commit() {
        const lxw_error err = workbook_close(book_);
        // workbook_close frees the workbook even when it reports an error, so the pointer is
        // cleared before the throw; otherwise the destructor would close it a second time.
        book_ = nullptr;
        if (err != LXW_NO_ERROR)
            throw ReportError(QStringLiteral("No se pudo escribir el archivo de Excel \"%1\": %2")
                                  .arg(archivo_, QString::fromUtf8(lxw_strerror(err))));
        QFile in(QString::fromLocal8Bit(temp_));
        if (!in.open(QIODevice::ReadOnly))
            throw ReportError(QStringLiteral("No se pudo leer el archivo de Excel generado."));
        QSaveFile out(archivo_);
        // If the write or the commit fails, QSaveFile discards its own temporary file and the
        // previous destination file stays as it was.
        if (!out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0 || !out.commit())
            throw ReportError(
                QStringLiteral("No se pudo escribir el archivo \"%1\": %2").arg(archivo_, out.errorString()));
    }

private:
    enum Clase { Simple, Negrita, Importe };
    // The cell format of a kind of cell in a style, made once per style.
    lxw_format *formato(Clase clase, const EstiloCelda &estilo) {
        const bool negrita = clase == Negrita || estilo.negrita;
        const Qt::Alignment h = estilo.alineacion & Qt::AlignHorizontal_Mask;
        const int alinea = h & Qt::AlignHCenter ? 1 : h & Qt::AlignRight ? 2 : h & Qt::AlignLeft ? 3 : 0;
        // Plain styles share the formats made in the constructor, or use none at all (nullptr is
        // the workbook's default). A bold amount goes on to the cache even without fill or
        // alignment, since neither shared format has both properties.
        if (!estilo.fondo.isValid() && alinea == 0 && !(negrita && clase == Importe))
            return negrita ? bold_ : clase == Importe ? money_ : nullptr;
        // The key packs the whole look into separate bits: colour from bit 8 up, 0x80 for a valid
        // fill, alignment in bits 4 and 5, bold in bit 3, and the kind in the lowest two. A
        // centred, bold Simple cell on #FFFF00 gives 0xFFFF0098. The 0x80 flag is needed because
        // an invalid QColor has the same RGB value as black.
        const quint64 clave = (quint64(estilo.fondo.rgb() & 0xFFFFFF) << 8) | (estilo.fondo.isValid() ? 0x80 : 0) |
                              quint64(alinea << 4) | (negrita ? 8 : 0) | quint64(clase);
        auto it = formatos_.find(clave);
        if (it != formatos_.end()) return it->second;
        lxw_format *f = workbook_add_format(book_);
        if (negrita) format_set_bold(f);
        if (clase == Importe) format_set_num_format(f, "#,##0.00");
        if (alinea == 1) format_set_align(f, LXW_ALIGN_CENTER);
        if (alinea == 2) format_set_align(f, LXW_ALIGN_RIGHT);
        if (alinea == 3) format_set_align(f, LXW_ALIGN_LEFT);
        if (estilo.fondo.isValid()) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, lxw_color_t(estilo.fondo.rgb() & 0xFFFFFF));
        }
        formatos_.emplace(clave, f);
        return f;
    }

    QString archivo_;
    QTemporaryDir dir_;
    QByteArray temp_;
    lxw_workbook *book_ = nullptr;
    lxw_worksheet *sheet_ = nullptr;
    lxw_format *bold_ = nullptr;
    lxw_format *money_ = nullptr;
    // The formats belong to the workbook, so these pointers are valid only until it is closed.
    std::map<quint64, lxw_format *> formatos_;
};

// Goes by the type the variant holds, not its content: a string "00123" stays text and keeps its
// leading zeros.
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
                   const FormaHoja &forma, const QString &hoja) {
    Libro libro(archivo, hoja);
    const auto estilo = [&forma](int fila, int columna) { return forma.estilo ? forma.estilo(fila, columna) : EstiloCelda(); };
    // A row shorter than the sheet is padded with empty values, so its missing cells can still
    // receive a fill.
    const auto texto = [&filas](int r, int c) { return c < filas[r].size() ? filas[r][c] : QVariant(); };
    // The library refuses to merge a single cell, so one-column sheets take the ordinary path. A
    // merged heading also sets no column widths, as only titulo() does that.
    if (columnas > 1 && forma.filasUnidas > 0)
        libro.unida(0, columnas - 1, titulo, true, estilo(0, 0));
    else
        for (int c = 0; c < columnas; ++c) libro.titulo(c, c == 0 ? titulo : QString(), estilo(0, c));
    for (int r = 0; r < filas.size(); ++r) {
        // The heading counts as one of the merged rows: with filasUnidas at 3, sheet rows 0 to 2
        // are merged, which are the heading and the first two rows of filas.
        if (columnas > 1 && r + 1 < forma.filasUnidas) {
            libro.unida(r + 1, columnas - 1, texto(r, 0).toString(), false, estilo(r + 1, 0));
            continue;
        }
        for (int c = 0; c < columnas; ++c) {
            const QVariant v = texto(r, c);
            libro.celda(r + 1, c, v.toString(), pareceNumero(v), estilo(r + 1, c));
        }
    }
    libro.commit();
}

void exportarFilas(const QString &archivo, const QString &titulo, const QList<QVariantList> &filas, int columnas,
                   const QString &hoja, const std::function<QColor(int fila, int columna)> &fondo) {
    FormaHoja forma;
    // Capturing fondo by reference is enough, since forma is used only during this call.
    if (fondo) forma.estilo = [&fondo](int fila, int columna) { return EstiloCelda{fondo(fila, columna)}; };
    exportarFilas(archivo, titulo, filas, columnas, forma, hoja);
}

void guardaLibro(const QString &propuesto, const std::function<QString(const QString &)> &elegir,
                 const std::function<void(const QString &archivo)> &escribe) {
    const QString archivo = elegir
                                ? elegir(propuesto)
                                : qv::ui::saveFileName(QString(), propuesto, QStringLiteral("Libro de Excel (*.xlsx)"));
    if (archivo.isEmpty()) return;
    // Only ReportError becomes a message; any other exception passes on to the caller.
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
    for (int c = 0; c < cols.size(); ++c) libro.titulo(c, cols[c].name, {relleno(0, c)});
    for (int r = 0; r < count; ++r) {
        const QStringList values = conexion.row(r);
        // Here the column's declared type decides what is tried as a number, because the values
        // arrive as text. Cells beyond the end of a short row are not written, so they get no fill
        // either.
        for (int c = 0; c < cols.size() && c < values.size(); ++c) {
            const auto t = cols[c].type;
            const bool num = t == qv::report::DataType::Integer || t == qv::report::DataType::Currency;
            libro.celda(r + 1, c, values[c], num, {relleno(r + 1, c)});
        }
    }
    libro.commit();
}

}  // namespace qv::sheet
