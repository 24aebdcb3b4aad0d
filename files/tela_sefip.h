// The logic of the SEFIP screen: its lists, its options and the run with
// the checks and questions before it and the messages after it. The Qt
// screen (ui/frm_gerar_sefip.h) is a view over it; tests drive it headless.
#pragma once

#include "sefip.h"
#include "tela_arquivo_governo.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <vector>

namespace zorv {

class TelaSefip {
public:
    static inline const QString kNomeArquivo = QStringLiteral("SEFIP.RE");

    TelaSefip(QSqlDatabase db, int ano, int mes);

    // Start-up: the lists, the working company's row ticked, the first
    // responsible person chosen. Throws ErroBanco.
    void inicia(int idEmpresa);
    // Reopens the responsible-person list (after its registry closed),
    // keeping the choice when the person is still listed.
    void recarregaResponsaveis();

    GradeEstabelecimentos grade;
    // The persons with the SEFIP role, by name, then the working company's
    // persons without it (CarregaPessoasDaEmpresa): the run gives the one
    // chosen the role.
    std::vector<PessoaResponsavel> responsaveis;
    int responsavel = 0;  // the chosen person's chave(); 0: none chosen
    sefip::Opcoes opcoes;
    bool alteraEndereco = false;  // "Alteração de endereço": "Sim"
    QString pasta;                // output folder (PastaArquivosFolha() by default)

    QString pAnoMes() const;
    QString caminho() const;
    // The notice asked before a file of a competence from 03/2024 on.
    QString TextoAvisoFgtsDigital() const;

    // Runs `trabalho` (the run on some attachment; GeraArquivo on the
    // screen's connection by default).
    using Executor = std::function<sefip::Resultado(const sefip::Pedido&)>;
    // The run of "Gerar arquivo": the checks, the notice of a competence of
    // the FGTS Digital (03/2024 on; "Não" writes nothing), the SEFIP role
    // for a chosen person who lacks it (registered for the files from the
    // company's data when she is not yet; its own transaction, the list read
    // again), the address questions, the run and its messages. Returns the
    // status bar's text.
    QString gera(const Executor& executor = {});
    sefip::Resultado ultimoResultado;

private:
    // The chosen person's FO_RESP_ARQUIVOS key, with the SEFIP role; 0 when
    // nobody is chosen. Throws ErroBanco.
    int responsavelComPapel();
    void carregaResponsaveis();

    QSqlDatabase db_;
    int empresa_ = 0;
};

}  // namespace zorv
