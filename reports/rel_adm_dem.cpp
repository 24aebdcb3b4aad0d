#include "rel_adm_dem.h"

#include "banco.h"
#include "dm_conexao_sql.h"
#include "erros_banco.h"
#include "mensagens.h"
#include "relatorios.h"

#include <QSqlQuery>

namespace zorv {

namespace {

const QString kControleDataAviso = QStringLiteral("dtAviso");

QString dataBr(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The rotation text goes to the contract as one line.
QString semQuebras(QString t) {
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return t;
}

}  // namespace

const QString RelAdmDem::kExemploRevezamento = QStringLiteral(
    "*** EXEMPLO (excluir esta linha) ***\n"
    "Escala 12x36: 12 horas de trabalho por 36\n"
    "horas de descanso, das 07:00 às 19:00,\n"
    "com uma hora de intervalo (12:00 às 13:00),\n"
    "em dias alternados, inclusive sábados,\n"
    "domingos e feriados, conforme a escala\n"
    "mensal afixada no local de trabalho e\n"
    "comunicada com dez dias de antecedência.");

RelAdmDem::RelAdmDem(TFrmRelFolha& host) : host_(host) {}

QString RelAdmDem::SecaoIni(int idUsuario) {
    return TDmConexaoSql::CaminhoIniForm(QStringLiteral("FrmRelAdmDem"), idUsuario);
}

bool RelAdmDem::Mostra() {
    host_.dm().xSqlAuxiliar(QStringLiteral("CLOSE"));
    e.dataInicial = hoje;
    e.dataFinal = hoje.addDays(60);
    e.dataAssinatura = hoje;
    if (e.textoRevezamento.isEmpty()) e.textoRevezamento = kExemploRevezamento;
    const QDate salva =
        QDate::fromString(host_.dm().LeIniForm(SecaoIni(host_.sessao.idUsuario), kControleDataAviso), QStringLiteral("dd/MM/yyyy"));
    e.dataAviso = salva.isValid() ? salva : hoje;
    try {
        host_.CarregaFuncionarios(QDate(pAno, pMes, 1), 1);
        // The month's one termination sets the dismissal documents' dates.
        const QDate inicio(pAno, pMes, 1);
        QSqlQuery q = executar(host_.dm().conexao(),
                               QStringLiteral("select first 2 distinct R.ID_FUNCIONARIO from FO_FUNCIONARIOS_RESC R "
                                              "join FO_FUNCIONARIOS F on F.ID_FUNCIONARIO = R.ID_FUNCIONARIO "
                                              "where F.ID_FILIAL = ? and R.DT_AFASTAMENTO between ? and ? "
                                              "and coalesce(R.COMPLEMENTAR, 0) = 0"),
                               {host_.sessao.filial, inicio, inicio.addMonths(1).addDays(-1)});
        std::vector<int> demitidos;
        while (q.next()) demitidos.push_back(q.value(0).toInt());
        if (demitidos.size() == 1) PadroesDaRescisao(demitidos.front());
    } catch (const ErroBanco& x) {
        MostraErroBanco(x);
        return false;
    }
    host_.SelecionaF(true);
    return true;
}

RelAdmDem::Rescisao RelAdmDem::RescisaoDe(int idFuncionario) {
    Rescisao r;
    QSqlQuery q = executar(host_.dm().conexao(),
                           QStringLiteral("select first 1 DT_AFASTAMENTO, DT_AVISO_PREVIO, DT_PROJECAO, TIPO_AVISO, "
                                          "AVP_INDENIZADO, AVP_TRABALHADO from FO_FUNCIONARIOS_RESC "
                                          "where ID_FUNCIONARIO = ? and DT_AFASTAMENTO >= ? "
                                          "and coalesce(COMPLEMENTAR, 0) = 0 order by DT_AFASTAMENTO desc"),
                           {idFuncionario, QDate(pAno, pMes, 1)});
    if (!q.next()) return r;
    r.afastamento = q.value(0).toDate();
    r.aviso = q.value(1).toDate();
    r.projecao = q.value(2).toDate();
    const int indenizados = q.value(4).toInt();
    const int trabalhados = q.value(5).toInt();
    // 0 "Indenizado", 1 "Trabalhado", 2 "Ausência/Dispensa"; rows written
    // before the type was kept tell it by their worked days.
    r.indenizado = q.value(3).isNull() ? trabalhados == 0 : q.value(3).toInt() != 1;
    r.dias = r.indenizado ? indenizados : trabalhados;
    if (!r.aviso.isValid()) r.aviso = r.afastamento;
    return r;
}

bool RelAdmDem::PadroesDaRescisao(int idFuncionario) {
    const Rescisao r = RescisaoDe(idFuncionario);
    if (!r.afastamento.isValid()) return false;
    e.dataAviso = r.aviso;
    e.diasAviso = r.dias;
    e.dataAssinatura = r.afastamento;
    return true;
}

bool RelAdmDem::avisoEmpregador(int f,
                                const std::function<bool(const QString&, const QString&, const QVariantMap&)>& doc,
                                const QVariantMap& aviso) {
    const Rescisao r = RescisaoDe(f);
    if (!r.afastamento.isValid()) {
        if (e.diasAviso != 0) {
            QVariantMap v = aviso;
            v.insert(QStringLiteral("vDiasAviso"), e.diasAviso);
            return doc(QStringLiteral("fo_ap_empregador.fr3"), QStringLiteral("Aviso Prévio do Empregador"), v);
        }
        return doc(QStringLiteral("fo_ad_empregador.fr3"), QStringLiteral("Carta de Demissão"), aviso);
    }
    // The letter of the termination that was recorded: dated on its notice
    // date, with its departure, projection and days.
    QVariantMap v = aviso;
    v.insert(QStringLiteral("pData"), r.afastamento);
    v.insert(QStringLiteral("pDataAss"), r.aviso);
    v.insert(QStringLiteral("pDataAfast"), r.afastamento);
    v.insert(QStringLiteral("pDataProjecao"), r.projecao.isValid() ? r.projecao : r.afastamento);
    v.insert(QStringLiteral("vDiasAviso"), r.dias);
    if (r.indenizado) return doc(QStringLiteral("fo_ad_empregador.fr3"), QStringLiteral("Carta de Demissão"), v);
    return doc(QStringLiteral("fo_ap_empregador.fr3"), QStringLiteral("Aviso Prévio do Empregador"), v);
}

void RelAdmDem::Fecha() {
    if (e.dataAviso.isValid()) {
        try {
            host_.dm().GravaIniForm(SecaoIni(host_.sessao.idUsuario), kControleDataAviso, dataBr(e.dataAviso));
        } catch (const ErroBanco&) {
            // The stored choice is a convenience: closing goes on.
        }
    }
    host_.cdsFuncionarios().Fecha();
}

int RelAdmDem::conta(const QString& sql, int idFuncionario) {
    QSqlQuery q = executar(host_.dm().conexao(), sql, QVariantMap{{QStringLiteral("pId_Funcionario"), idFuncionario}});
    return q.next() ? q.value(0).toInt() : 0;
}

bool RelAdmDem::etiquetas(ExecucaoMultipla& run) {
    // The labels read the batch while they are built; it is gone right after.
    LoteSelecao lote(host_.dm(), host_.cdsFuncionarios());
    if (!lote.Confere()) return true;
    vTitulo1 = QStringLiteral("Etiqueta CTPS");
    const int id = lote.id();
    return run.Documento(QStringLiteral("fo_etiqueta_ctps.fr3"), [&](TRelatorios& r) {
        r.Variavel(QStringLiteral("Titulo1"), vTitulo1);
        r.Variavel(QStringLiteral("id_fo_calcular"), id);
    });
}

bool RelAdmDem::documentos(ExecucaoMultipla& run, int f, bool primeiro) {
    const QDate admissao = [&] {
        QSqlQuery q = executar(host_.dm().conexao(),
                               QStringLiteral("select FUNADM from FO_FUNCIONARIOS where ID_FUNCIONARIO = ?"), {f});
        return q.next() ? q.value(0).toDate() : QDate();
    }();

    // Opens the template, sets the title and the variables, prepares it.
    auto doc = [&](const QString& nome, const QString& titulo, const QVariantMap& vars) {
        vTitulo1 = titulo;
        return run.Documento(nome, [&](TRelatorios& r) {
            r.Variavel(QStringLiteral("Titulo1"), titulo);
            for (auto i = vars.cbegin(); i != vars.cend(); ++i) r.Variavel(i.key(), i.value());
        });
    };
    const QVariantMap contrato{{QStringLiteral("pData"), admissao},
                               {QStringLiteral("pId_Funcionario"), f},
                               {QStringLiteral("pAno"), admissao.year()},
                               {QStringLiteral("pMes"), admissao.month()},
                               {QStringLiteral("pDataAss"), e.dataAssinatura}};
    const QVariantMap comum{{QStringLiteral("pId_Funcionario"), f},
                            {QStringLiteral("pAno"), pAno},
                            {QStringLiteral("pMes"), pMes},
                            {QStringLiteral("pDataAss"), e.dataAssinatura}};
    QVariantMap aviso{{QStringLiteral("pId_Funcionario"), f}, {QStringLiteral("pAno"), pAno},
                      {QStringLiteral("pMes"), pMes},         {QStringLiteral("pData"), hoje},
                      {QStringLiteral("pDataAss"), e.dataAviso}};

    if (e.contratoExperiencia) {
        QVariantMap v = contrato;
        v.insert(QStringLiteral("vRevezamento"),
                 e.revezamento ? semQuebras(e.textoRevezamento) : QStringLiteral("NÃO"));
        if (!doc(QStringLiteral("fo_contrato_exp_clt.fr3"), QStringLiteral("Contrato de Experiência"), v)) return false;
    }
    if (e.contratoTemporario &&
        !doc(QStringLiteral("fo_contrato_temp.fr3"), QStringLiteral("Contrato de Serviço Temporário"), contrato))
        return false;
    if (e.prorrogacao && !doc(QStringLiteral("fo_prorrogacao_contrato.fr3"),
                              QStringLiteral("Termo de Prorrogação de Contrato de Trabalho"), comum))
        return false;
    if (e.avisoEmpregador && !avisoEmpregador(f, doc, aviso)) return false;
    if (e.avisoEmpregado) {
        QVariantMap v = aviso;
        v.insert(QStringLiteral("vDiasAviso"), e.diasAviso);
        v.insert(QStringLiteral("pid_filial"), host_.sessao.filial);
        if (!doc(QStringLiteral("fo_ap_empregado.fr3"), QStringLiteral("Aviso Prévio do Empregado"), v)) return false;
    }
    if (e.reciboCtps && !doc(QStringLiteral("fo_recibo_ctps.fr3"),
                             QStringLiteral("Recibo de Devolução da Carteira de Trabalho"), comum))
        return false;
    if (e.reciboMateriais || e.reciboEpi) {
        const int materiais =
            conta(QStringLiteral("Select Count(*) from FO_F_MATERIAL M inner join FO_FUNCIONARIOS F1 ON "
                                 "(f1.id_funcionario = m.id_funcionario) where F1.ID_FUNCIONARIO = :pId_Funcionario"),
                  f);
        if (materiais > 0) {
            if (e.reciboMateriais &&
                !doc(QStringLiteral("fo_recibo_mat.fr3"), QStringLiteral("RECIBO DE ENTREGA DE MATERIAIS/UNIFORMES"),
                     {{QStringLiteral("pId_Funcionario"), f}, {QStringLiteral("pDataAss"), e.dataAssinatura}}))
                return false;
            if (e.reciboEpi &&
                !doc(QStringLiteral("fo_recibo_epi.fr3"), QStringLiteral("Termo de Responsabilidade e Uso de E.P.I."), comum))
                return false;
        }
    }
    if (e.dependentesIr &&
        conta(QStringLiteral("Select Count(*) from FO_FUNCIONARIOS_DEP where fdpirf > 0 and ID_FUNCIONARIO = "
                             ":pId_Funcionario"),
              f) > 0 &&
        !doc(QStringLiteral("fo_declaracao_dep_ir.fr3"), QStringLiteral("Declaração de Dependentes Imposto de Renda"),
             comum))
        return false;
    if (e.dependentesSalarioFamilia &&
        conta(QStringLiteral("Select Count(*) from FO_FUNCIONARIOS_DEP where fdpins > 0 and ID_FUNCIONARIO = "
                             ":pId_Funcionario"),
              f) > 0 &&
        !doc(QStringLiteral("fo_declaracao_dep_sf.fr3"), QStringLiteral("Declaração de Dependentes Salário Família"),
             comum))
        return false;
    if (e.acordoHoras &&
        !doc(QStringLiteral("fo_acordo_comp_horas.fr3"), QStringLiteral("Acordo de Compensação de Horas de Trabalho"),
             {{QStringLiteral("pId_Funcionario"), f}, {QStringLiteral("pData"), e.dataAssinatura}}))
        return false;
    if (e.vencimentos && primeiro) {
        const QString titulo = QStringLiteral("Vencimento de experiência entre ") + dataBr(e.dataInicial) +
                               QStringLiteral(" E ") + dataBr(e.dataFinal);
        if (!doc(QStringLiteral("fo_venc_experiencia.fr3"), titulo,
                 {{QStringLiteral("dtinicial"), e.dataInicial},
                  {QStringLiteral("dtfinal"), e.dataFinal},
                  {QStringLiteral("id_filial"), host_.sessao.filial},
                  {QStringLiteral("titulo"), titulo}}))
            return false;
    }
    const QVariantMap so{{QStringLiteral("id_funcionario"), f}};
    if (e.dcn && !doc(QStringLiteral("fo_dcn.fr3"), QStringLiteral("DCN - Documento de Cadstramento do NIS"), so))
        return false;
    if (e.fichaFrente && !doc(QStringLiteral("fo_ficha_frente.fr3"), QStringLiteral("Registro de Empregado"),
                              {{QStringLiteral("id_funcionario"), f}, {QStringLiteral("in_descanso"), e.diaDescanso}}))
        return false;
    if (e.fichaVerso && !doc(QStringLiteral("fo_ficha_verso.fr3"), QStringLiteral("Registro de Empregado"), so))
        return false;
    return true;
}

void RelAdmDem::Relatorio() {
    ExecucaoMultipla run(host_);
    try {
        if (e.etiquetaCtps && !etiquetas(run)) return;
        bool primeiro = true;
        for (const int f : host_.cdsFuncionarios().Selecionados()) {
            if (!documentos(run, f, primeiro)) return;
            primeiro = false;
        }
        if (e.admitidos || e.demitidos) {
            const int tipo = e.admitidos && e.demitidos ? 0 : e.admitidos ? 1 : 2;
            const QString inicio = tipo == 0   ? QStringLiteral("Relatório Admitidos e Demitidos  -  ")
                                   : tipo == 1 ? QStringLiteral("Relatório Admitidos -  ")
                                               : QStringLiteral("Relatório Demitidos  -  ");
            vTitulo1 = inicio + QStringLiteral("Período: ") + dataBr(e.dataInicial) + QStringLiteral(" a ") +
                       dataBr(e.dataFinal);
            if (!run.Documento(QStringLiteral("fo_admissao_demissao.fr3"), [&](TRelatorios& r) {
                    r.Variavel(QStringLiteral("Titulo1"), vTitulo1);
                    r.Variavel(QStringLiteral("in_tipo"), tipo);
                    r.Variavel(QStringLiteral("in_data_ini"), e.dataInicial);
                    r.Variavel(QStringLiteral("in_data_fim"), e.dataFinal);
                }))
                return;
        }
    } catch (const ErroBanco& x) {
        // A failing look-up: shown while nothing was built; afterwards the
        // run just ends, as a failing document does.
        if (run.Prepare()) MostraErroBanco(x);
        return;
    }
    run.Finaliza();
}

}  // namespace zorv
