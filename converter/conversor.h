// One press of "Importar": the two connections, the template install and
// the import, without the window. Messages go through the message layer;
// the caption, the error memo and the progress through callbacks.
#pragma once

#include "importacao_qx.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace zorv::mudalor {

struct OpcoesMudalor {
    QString arquivoConexao;  // the fb_con.ini that names the payroll database
    QString bancoQx;         // the staging database (.fdb, or a .fbk backup of one)
    QString modelo;          // the template backup (corvanta.fbk)
};

// The defaults (CaminhoFbCon(), "QX_IMPORTACAO.FDB" and "corvanta.fbk" in
// the program's folder), overridden by --conexao=, --qx= and --modelo=.
// An unknown argument goes into `erro`.
OpcoesMudalor OpcoesDaLinhaDeComando(const QStringList& argumentos, QString* erro = nullptr);

// The name the template install gives the backup of the replaced database:
// "<name>-<yyyymmdd-hhmmss>-antes-Mudalor.fbk" beside it.
QString NomeBackupAnterior(const QString& banco, const QDateTime& quando);

class ConversorMudalor {
public:
    explicit ConversorMudalor(OpcoesMudalor opcoes, AvisosImportacao avisos = {});
    ~ConversorMudalor();

    // The whole run. True when it ended with "Sucesso ao importar !".
    bool executar();

    const QString& rotulo() const { return rotulo_; }

private:
    bool conectarOrigem();
    bool prepararDestino();
    bool conectarDestino(bool* ausente = nullptr);
    bool instalarModelo(bool substituir, bool existe);
    void recalculaEstatisticas();
    void fechar();
    void defineRotulo(const QString& t);
    void erro(const QString& t);

    OpcoesMudalor opcoes_;
    AvisosImportacao avisos_;
    QString rotulo_;
    QString banco_;    // the payroll database as configured
    QString usuario_;
    QString senha_;
    QString origem_;   // the staging database actually opened
    QString conexaoOrigem_;
    QString conexaoDestino_;
    std::unique_ptr<QTemporaryDir> temporaria_;  // a staging database restored from a .fbk
};

}  // namespace zorv::mudalor
