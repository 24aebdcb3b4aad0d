// An INI file kept line by line: reading it and changing a few lines writes
// back every other line exactly as it was (comments, order, blank lines,
// other sections, line ends, encoding). Section and key names match without
// regard to case, as on Windows.
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace zorv {

class ArquivoIni {
public:
    struct Linha {
        QByteArray bruto;  // the line as read, without its end
        QByteArray fim;    // "\r\n", "\n", "\r" or empty (last line)
    };

    // Reads the file; false with `erro` when it cannot be read.
    bool carregar(const QString& caminho, QString* erro = nullptr);
    void deTexto(const QByteArray& conteudo);
    QByteArray texto() const;
    // Writes the whole file (atomically) and gives it `permissoes`.
    bool gravar(const QString& caminho, QString* erro = nullptr,
                QFileDevice::Permissions permissoes = QFileDevice::ReadOwner | QFileDevice::WriteOwner) const;

    bool temSecao(const QString& secao) const;
    // The key=value lines of a section, trimmed, in file order (comments and
    // blank lines left out).
    QStringList linhasSecao(const QString& secao) const;
    // The value of the first line of `chave` in the section (trimmed).
    QString valor(const QString& secao, const QString& chave, const QString& padrao = QString()) const;

    // Replaces each key=value line of the section for which `escolhe(chave)`
    // holds by `novaLinha`; returns how many were replaced.
    int substituiLinhas(const QString& secao, const std::function<bool(const QString& chave)>& escolhe,
                        const QString& novaLinha);
    // Appends a line at the end of the section (creating the section at the
    // end of the file when it is missing).
    void acrescentaLinha(const QString& secao, const QString& novaLinha);
    // Sets a key: replaces its lines or appends "chave=valor".
    void defineValor(const QString& secao, const QString& chave, const QString& valor);

    const QList<Linha>& linhas() const { return linhas_; }

private:
    QString decodifica(const QByteArray& b) const;
    QByteArray codifica(const QString& s) const;
    // Index range [inicio, fim) of the section's body; inicio = -1 when absent.
    QPair<int, int> faixaSecao(const QString& secao) const;
    QByteArray fimPadrao() const;

    QList<Linha> linhas_;
    bool utf8_ = true;
    QByteArray bom_;
};

}  // namespace zorv
