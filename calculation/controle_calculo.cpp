/*
 * Keeps the current employee, the active tab and the result rows in step, and turns the clerk's
 * calculate, undo and entry actions into work on the database. FormShow comes first, since it
 * opens the list and sets the row the other actions start from. A batch calculation passes the
 * period lock, the payment date and the confirmation of establishments, then fills a PedidoLote
 * that executaRun hands to the view before reading the results again. Undo and the entry actions
 * for all ticked employees go through ProcessaSelecionados instead, which picks its employees with
 * the same helper as the batch runs.
 */
#include "controle_calculo.h"

#include "erros_banco.h"
#include "lote_selecao.h"
#include "mensagens.h"
#include "regras_calculo.h"
#include "relatorios.h"
#include "rotinas.h"
#include "servicos.h"

namespace zorv {

using namespace calculo;

// The default hands the request straight to ExecutaLote and returns with its result; a window that
// wants progress or a worker thread replaces this step.
ResultadoLote VisaoCalculo::executaLote(QSqlDatabase db, const PedidoLote& pedido) { return ExecutaLote(db, pedido); }

// A yes makes VerificaDataPagamento open the company registry and look for the payment day once
// more.
bool VisaoCalculo::perguntaDiaPagamento() {
    return mensageiro().pergunta(QStringLiteral("Cálculo folha"),
                                 QStringLiteral("Obrigatório informar dia do pagamento no cadastro da empresa."), false);
}

// There is a usable movement for any input: AbaRescisao, AbaProgramado and an unknown number all
// reach the default and get kMovMensal.
int MovimentoLancamentos(int aba) {
    switch (aba) {
    case ControleCalculo::AbaMensal: return kMovMensal;
    case ControleCalculo::AbaAdiantamento: return kMovAdiantamento;
    case ControleCalculo::AbaDecimo1: return kMovDecimo1;
    case ControleCalculo::AbaDecimo2: return kMovDecimo2;
    case ControleCalculo::AbaFerias: return kMovFerias;
    default: return kMovMensal;
    }
}

// The word becomes the start of an action name, such as "Decimo1_GravarTodos", and paginaDaAcao
// finds the page by searching for the same word, so the two must change together. The empty result
// makes GravarTodos and ExcluirTodos refuse the vacation and termination tabs.
QString TipoLancamentos(int aba) {
    switch (aba) {
    case ControleCalculo::AbaMensal: return QStringLiteral("Mensal");
    case ControleCalculo::AbaAdiantamento: return QStringLiteral("Adiantamento");
    case ControleCalculo::AbaDecimo1: return QStringLiteral("Decimo1");
    case ControleCalculo::AbaDecimo2: return QStringLiteral("Decimo2");
    case ControleCalculo::AbaProgramado: return QStringLiteral("EventoProg");
    default: return {};
    }
}

ControleCalculo::ControleCalculo(const Sessao& s)
    : dm(s.conexao),
      pFilial(s.filial),
      sessao(s),
      paginas_(QtdeAbas, TLancamentosCalculo(s.conexao, s.empresa)) {
    // ProcessaSelecionados passes this hook on only when the movement is kMovFerias; other
    // movements get an empty function.
    antesDescalcularFerias = [this](QSqlDatabase db, int funcionario) { ferias.AntesDescalcular(db, funcionario); };
}

// ---- Opening and list --------------------------------------------------------

bool ControleCalculo::FormShow() {
    // A failure here is shown and the opening goes on; only a failed reading of the list below
    // makes FormShow return false.
    try {
        dm.VerificaCadastroEventos(sessao.empresa);
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
    }
    // The tab is set before AtualizaCalculados runs, because the movement to read is derived from
    // it.
    aba = AbaMensal;
    paginaLancamentos = false;
    try {
        dm.AbreFuncionarios(pFilial, QDate(sessao.ano(), sessao.mes(), 1));
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    // An atual of -1 means there is no current employee, and FuncionarioAtual turns it into a null
    // pointer.
    atual = dm.cdsFuncionarios.empty() ? -1 : 0;
    AtualizaCalculados();
    for (auto& f : dm.cdsFuncionarios) f.Selecionado = true;
    // This flag decides the button's caption, so it has to agree with the ticks just set.
    todosMarcados_ = true;
    visao_->listaMudou();
    return true;
}

// The pointer leads into the list itself, so it must not be kept across a reopening of the list.
// ReabreLista copies the id first for that reason.
const FuncionarioCalculo* ControleCalculo::FuncionarioAtual() const {
    if (atual < 0 || atual >= static_cast<int>(dm.cdsFuncionarios.size())) return nullptr;
    return &dm.cdsFuncionarios[atual];
}

// The host is filled in even when there is no employee. The message appears only when there is an
// employee but still no host, so a null result without a message means an empty list.
const FuncionarioCalculo* ControleCalculo::FuncionarioParaImprimir(TRelatorios*& host) const {
    if (!host) host = Relatorios;
    const FuncionarioCalculo* f = FuncionarioAtual();
    if (!f) return nullptr;
    if (!host) {
        MostraAtencao(QStringLiteral("Relatório não encontrado."));
        return nullptr;
    }
    return f;
}

void ControleCalculo::MudaFuncionario(int indice) {
    // Choosing the row that is already current does nothing, so it does not restart an entries
    // page the clerk is working on.
    if (indice < 0 || indice >= static_cast<int>(dm.cdsFuncionarios.size()) || indice == atual) return;
    atual = indice;
    // The programmed tab is left out here because the next line restarts it whether or not an
    // inner page is showing; otherwise it would be started twice.
    if (paginaLancamentos && aba != AbaProgramado) IniciaPaginaLancamentos(aba);
    if (aba == AbaProgramado) IniciaPaginaLancamentos(AbaProgramado);
    AtualizaCalculados();
}

void ControleCalculo::AlternaSelecao(int indice) {
    if (indice < 0 || indice >= static_cast<int>(dm.cdsFuncionarios.size())) return;
    dm.cdsFuncionarios[indice].Selecionado = !dm.cdsFuncionarios[indice].Selecionado;
    visao_->listaMudou();
}

QString ControleCalculo::SelecionarTodos() {
    todosMarcados_ = !todosMarcados_;
    for (auto& f : dm.cdsFuncionarios) f.Selecionado = todosMarcados_;
    vVariosSelecionados = false;
    visao_->listaMudou();
    return TextoBotaoSelecao();
}

int ControleCalculo::Pesquisa(const QString& texto) const {
    // Every name starts with the empty text, so without this test an empty search would jump to
    // the first row.
    if (texto.isEmpty()) return -1;
    for (size_t i = 0; i < dm.cdsFuncionarios.size(); ++i)
        if (dm.cdsFuncionarios[i].OUT_NOME.startsWith(texto, Qt::CaseInsensitive)) return static_cast<int>(i);
    return -1;
}

void ControleCalculo::ReabreLista() {
    // Id and ticks are saved before the list is read again, since rows and positions may differ
    // afterwards.
    const int id = FuncionarioAtual() ? FuncionarioAtual()->OUT_ID_FUNCIONARIO : 0;
    dm.GuardaSelecao();
    try {
        dm.AbreFuncionarios(pFilial, QDate(sessao.ano(), sessao.mes(), 1));
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
    }
    dm.RestauraSelecao();
    // The employee is looked up by id, not by row. If he has left the list, the first row becomes
    // current, or -1 when the list is empty.
    const int i = dm.IndiceFuncionario(id);
    atual = i >= 0 ? i : (dm.cdsFuncionarios.empty() ? -1 : 0);
    visao_->listaMudou();
    AtualizaCalculados();
}

bool ControleCalculo::MudaFilial(int filial) {
    try {
        dm.AbreFuncionarios(filial, QDate(sessao.ano(), sessao.mes(), 1));
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    // Assigned only after the list opened, so that after a failure ReabreLista still reads the
    // previous establishment.
    pFilial = filial;
    atual = dm.cdsFuncionarios.empty() ? -1 : 0;
    // Every one ticked as on opening; the vacation tab takes one at a time.
    todosMarcados_ = aba != AbaFerias;
    for (auto& f : dm.cdsFuncionarios) f.Selecionado = todosMarcados_;
    vVariosSelecionados = false;
    // The entries page belongs to an employee, so a visible one is restarted for the new first
    // row.
    if (atual >= 0 && (paginaLancamentos || aba == AbaProgramado)) IniciaPaginaLancamentos(aba);
    AtualizaCalculados();
    visao_->listaMudou();
    return true;
}

// ---- Tabs and results ---------------------------------------------------------------

void ControleCalculo::MudaAba(int novaAba) {
    // QtdeAbas is the number of tabs and not a tab, so it is refused together with negative
    // values.
    if (novaAba < 0 || novaAba >= QtdeAbas) return;
    // The vacation tab works on one employee at a time.
    if (novaAba == AbaFerias && todosMarcados_) SelecionarTodos();
    aba = novaAba;
    paginaLancamentos = false;
    if (aba == AbaProgramado) IniciaPaginaLancamentos(AbaProgramado);
    AtualizaCalculados();
}

void ControleCalculo::MudaPaginaInterna(bool lancamentos) {
    paginaLancamentos = lancamentos;
    if (lancamentos) IniciaPaginaLancamentos(aba);
}

// The common refresh after a change of employee, tab or establishment and after a run. The
// programmed tab has no movement of its own: it keeps the pMovimento of the tab left behind, so
// coming from the advance the advance rows are read.
void ControleCalculo::AtualizaCalculados() {
    switch (aba) {
    case AbaMensal: pMovimento = kMovMensal; break;
    case AbaAdiantamento: pMovimento = kMovAdiantamento; break;
    case AbaDecimo1: pMovimento = kMovDecimo1; break;
    case AbaDecimo2: pMovimento = kMovDecimo2; break;
    case AbaFerias: pMovimento = kMovFerias; break;
    case AbaRescisao: pMovimento = kMovRescisao; break;
    default: break;
    }
    // Cleared before the reading, so that a failure or an empty list does not leave another
    // employee's rows on the screen.
    calculados.clear();
    if (pMovimento > 0 && FuncionarioAtual()) {
        try {
            calculados = dm.AbreCalculados(FuncionarioAtual()->OUT_ID_FUNCIONARIO, pMovimento, sessao.ano(), sessao.mes());
        } catch (const ErroBanco& e) {
            MostraErroBanco(e);
        }
    }
    if (aba == AbaFerias) ferias.CarregaFerias();
    if (aba == AbaRescisao) rescisaoAba.CarregaRescisao();
    // With false as first argument the date is only proposed; the clerk is not asked about a
    // missing payment day during a refresh.
    if (aba == AbaMensal) VerificaDataPagamento(false, kMovMensal);
    if (aba == AbaAdiantamento) VerificaDataPagamento(false, kMovAdiantamento);
    visao_->calculadosMudaram();
}

QString ControleCalculo::PerguntaEntradasPendentes(Saida saida) const {
    const FuncionarioCalculo* f = FuncionarioAtual();
    if (!f) return {};
    const QString nome = f->OUT_NOME.trimmed();
    QString texto;
    // Only the termination and vacation tabs can hold entries that would be lost here; for the
    // other tabs the text stays empty and no question is asked.
    if (aba == AbaRescisao && rescisaoAba.EntradasPendentes())
        texto = QStringLiteral("A rescisão de %1 não foi calculada").arg(nome);
    else if (aba == AbaFerias && ferias.EntradasPendentes())
        texto = QStringLiteral("As férias de %1 não foram calculadas").arg(nome);
    if (texto.isEmpty()) return {};
    texto += QStringLiteral(": os dados informados serão perdidos.\r\n");
    switch (saida) {
    case Saida::Aba: return texto + QStringLiteral("Deseja trocar de aba?");
    case Saida::Tela: return texto + QStringLiteral("Deseja sair dos cálculos?");
    case Saida::Funcionario: break;
    }
    return texto + QStringLiteral("Deseja trocar de funcionário?");
}

// ---- Checks -----------------------------------------------------------------------------

bool ControleCalculo::CalculoBloqueado() {
    // The lock is looked up by the first day of the working month. A true result means the clerk
    // has already been told and the caller must stop.
    if (!MesBloqueado(QDate(sessao.ano(), sessao.mes(), 1))) return false;
    MostraInformacao(TextoCalculoBloqueado());
    return true;
}

bool ControleCalculo::VerificaDataPagamento(bool calculando, int movimento) {
    // A reference, so the assignments below write the screen's own field. Any movement other than
    // the advance uses the monthly date.
    QDate& campo = movimento == kMovAdiantamento ? dataPagtoAdian : dataPagtoMensal;
    // A date already in the field is kept, whether it was typed or proposed earlier.
    if (DataInformada(campo)) return true;
    try {
        if (!calculando) {
            // On a refresh the last payment date on record comes before the one derived from the
            // company's payment day; a run skips this step.
            const auto ultima = dm.UltimaDataPagamento(sessao.empresa, movimento, sessao.ano(), sessao.mes());
            if (ultima && DataInformada(*ultima)) {
                campo = *ultima;
                return true;
            }
        }
        const auto data = DataPagamentoPorDia(movimento, dm.DiaPagamentoEmpresa(sessao.empresa, movimento), sessao.ano(), sessao.mes());
        if (!data) {
            // A missing payment day is no failure during a refresh, but it stops a run.
            if (!calculando) return true;
            if (visao_->perguntaDiaPagamento()) {
                visao_->abreCadastroEmpresa();
                // The second attempt may fill the field, yet the run still ends with false below:
                // the clerk has to start it again with the date in view.
                VerificaDataPagamento(false, movimento);
            }
            return false;
        }
        campo = *data;
        return true;
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
}

// ---- Runs ------------------------------------------------------------------------------------

std::vector<FuncionarioLote> ControleCalculo::funcionariosDaExecucao(int funcionario) {
    // The employee under the cursor always takes part in a run over the
    // ticked list.
    if (FuncionarioAtual() && !FuncionarioAtual()->Selecionado) {
        // FuncionarioAtual gives read-only access, so the tick is set through the list. It stays
        // set after the run.
        dm.cdsFuncionarios[atual].Selecionado = true;
        visao_->listaMudou();
    }
    std::vector<FuncionarioLote> lista;
    if (funcionario != -1) {
        const int i = dm.IndiceFuncionario(funcionario);
        // An id that is not in the list still takes part, with an empty name.
        lista.push_back({funcionario, i >= 0 ? dm.cdsFuncionarios[i].OUT_NOME : QString()});
        return lista;
    }
    for (const auto& f : dm.cdsFuncionarios)
        if (f.Selecionado) lista.push_back({f.OUT_ID_FUNCIONARIO, f.OUT_NOME});
    return lista;
}

// A run covers every employee of the chosen establishments, or else the
// ticked list (or the one employee asked for).
void ControleCalculo::escolheFuncionarios(PedidoLote& p, int funcionario) {
    // With establishments chosen, the request carries the user instead of a list of employees, and
    // the current row is not ticked as a side effect.
    if (empresasSelecionadas) {
        p.empresasSelecionadas = true;
        p.usuario = sessao.idUsuario;
    } else {
        p.funcionarios = funcionariosDaExecucao(funcionario);
    }
}

bool ControleCalculo::confirmaEmpresas() {
    // Without chosen establishments the question is skipped and the run goes ahead.
    return !empresasSelecionadas || Confirma(QStringLiteral("Calcular as empresas selecionadas?"));
}

bool ControleCalculo::executaRun(const PedidoLote& pedido) {
    // The run marks this company's month while it computes.
    PedidoLote p = pedido;
    p.empresa = sessao.empresa;
    visao_->inicioExecucao();
    const ResultadoLote r = visao_->executaLote(dm.db(), p);
    visao_->fimExecucao();
    visao_->voltaParaCalculos();
    paginaLancamentos = false;
    if (r.situacao == ResultadoLote::Situacao::Erro) MostraErro(r.erro);
    else if (r.situacao == ResultadoLote::Situacao::Cancelado)
        MostraInformacao(QStringLiteral("Cálculo cancelado. Nenhum funcionário foi alterado."));
    // The results are read again even after an error or a cancellation, so the rows show what the
    // database holds now.
    AtualizaCalculados();
    return r.ok();
}

bool ControleCalculo::CalcularMensal(int funcionario) {
    // The lock and the date come before the confirmation, so the clerk is not asked to confirm a
    // run that cannot start.
    if (CalculoBloqueado()) return false;
    if (!VerificaDataPagamento(true, kMovMensal)) return false;
    if (!confirmaEmpresas()) return false;
    if (funcionario != -1) {
        // An employee in termination is computed by the termination.
        const int i = dm.IndiceFuncionario(funcionario);
        if (i >= 0 && (dm.cdsFuncionarios[i].OUT_COND == 8 || dm.cdsFuncionarios[i].OUT_COND == kCondEmDesligamento)) return false;
    }
    PedidoLote p;
    p.procedimento = ProcedimentoLote::Mensal;
    p.ano = sessao.ano();
    p.mes = sessao.mes();
    p.dataCalculo = dataPagtoMensal;
    p.dataAviso = UltimoDiaMes(sessao.mes(), sessao.ano());
    escolheFuncionarios(p, funcionario);
    return executaRun(p);
}

bool ControleCalculo::CalcularAdiantamento(int funcionario) {
    if (CalculoBloqueado()) return false;
    if (!VerificaDataPagamento(true, kMovAdiantamento)) return false;
    if (!confirmaEmpresas()) return false;
    PedidoLote p;
    p.procedimento = ProcedimentoLote::Adiantamento;
    p.ano = sessao.ano();
    p.mes = sessao.mes();
    p.dataCalculo = dataPagtoAdian;
    // Of the requests built here, only the advance carries this choice.
    p.salarioMaternidade = salarioMaternidade;
    escolheFuncionarios(p, funcionario);
    return executaRun(p);
}

bool ControleCalculo::CalcularDecimo(int movimento) {
    if (CalculoBloqueado()) return false;
    // The second instalment's withheld tax is dated with the day it is paid:
    // without that date there is nothing to calculate.
    if (movimento == kMovDecimo2 && !DataInformada(dataIRRF13)) {
        MostraInformacao(QStringLiteral("Informe a \"Data pagamento para IRRF\" antes de calcular a 2ª parcela do 13º."));
        return false;
    }
    if (!confirmaEmpresas()) return false;
    PedidoLote p;
    // Anything other than kMovDecimo1 is run as the second instalment, so callers must pass one of
    // the two movements.
    p.procedimento = movimento == kMovDecimo1 ? ProcedimentoLote::Decimo1 : ProcedimentoLote::Decimo2;
    p.ano = sessao.ano();
    p.mes = sessao.mes();
    p.mesesConsiderar = mesaconsiderar;
    // The second instalment dates its withheld tax with "Data pagamento
    // para IRRF".
    p.dataCalculo = movimento == kMovDecimo2 ? dataIRRF13 : UltimoDiaMes(sessao.mes(), sessao.ano());
    escolheFuncionarios(p, -1);
    return executaRun(p);
}

bool ControleCalculo::CalcularAbaAtiva() {
    switch (aba) {
    case AbaMensal: return CalcularMensal(-1);
    case AbaAdiantamento: return CalcularAdiantamento(-1);
    case AbaDecimo1: return CalcularDecimo(kMovDecimo1);
    case AbaDecimo2: return CalcularDecimo(kMovDecimo2);
    // Vacation rows already on the screen block a new calculation from this button, because the
    // left side is tested first.
    case AbaFerias: return calculados.empty() && ferias.CalcularFerias(QLatin1Char('N'));
    case AbaRescisao: return rescisaoAba.Calcular();
    default: return false;
    }
}

bool ControleCalculo::Descalcular(int movimento, bool pergunta) {
    if (CalculoBloqueado()) return false;
    if (pergunta) {
        QString texto;
        // With the question on, only the four movements listed can be undone; another one returns
        // false without a message. With it off, the movement is passed on as given.
        switch (movimento) {
        case kMovAdiantamento: texto = QStringLiteral("Deseja descalcular adiantamento quinzenal?"); break;
        case kMovDecimo1: texto = QStringLiteral("Deseja descalcular 1º parcela do Décimo?"); break;
        case kMovDecimo2: texto = QStringLiteral("Deseja descalcular 2º parcela do Décimo?"); break;
        case kMovFerias: texto = QStringLiteral("Deseja descalcular férias?"); break;
        default: return false;
        }
        if (!Confirma(texto, false)) return false;
    }
    const bool ok = ProcessaSelecionados(QStringLiteral("Descalcular"), -1, movimento);
    return ok;
}

// ---- Establishments ----------------------------------------------------------------------

void ControleCalculo::SelecionaFiliais() {
    std::optional<int> n;
    if (!primeiraSelecaoFilial_) n = visao_->dialogoFiliais();
    primeiraSelecaoFilial_ = false;
    // The first use and a dialog that returns nothing both take the saved count, and an error
    // counts as 0, so n always has a value when it is read below.
    if (!n) {
        try {
            n = dm.FiliaisSelecionadas(sessao.idUsuario);
        } catch (const ErroBanco& e) {
            MostraErroBanco(e);
            n = 0;
        }
    }
    vEmpresaSel = *n;
    if (vEmpresaSel > 0) empresasSelecionadas = true;
}

bool ControleCalculo::MarcaEmpresasSelecionadas(bool marcar) {
    // The result is the state actually kept: ticking with vEmpresaSel at 0 returns false, and the
    // caller can set the box back.
    empresasSelecionadas = marcar && vEmpresaSel > 0;
    return empresasSelecionadas;
}

// ---- Entries -------------------------------------------------------------------------------------

void ControleCalculo::IniciaPaginaLancamentos(int abaLancamentos) {
    // Without a current employee the page is started with id 0.
    const int id = FuncionarioAtual() ? FuncionarioAtual()->OUT_ID_FUNCIONARIO : 0;
    if (abaLancamentos == AbaProgramado) paginas_[abaLancamentos].pInicia(sessao.mes(), sessao.ano(), 1, id, kMovMensal);
    else paginas_[abaLancamentos].pInicia(sessao.mes(), sessao.ano(), 0, id, MovimentoLancamentos(abaLancamentos));
}

bool ControleCalculo::Gravar(int abaLancamentos) {
    TLancamentosCalculo& p = paginas_[abaLancamentos];
    if (abaLancamentos == AbaProgramado) {
        if (CalculoBloqueado()) return false;
        if (!p.ValidaProgramado(QDate(sessao.ano(), sessao.mes(), 1))) return false;
        // A programmed entry is saved under the monthly movement, whatever the page held before.
        p.vpin_movimento = kMovMensal;
    }
    return p.btnGravarClick();
}

bool ControleCalculo::GravarTodos(int abaLancamentos) {
    const QString tipo = TipoLancamentos(abaLancamentos);
    if (tipo.isEmpty()) return false;
    TLancamentosCalculo& p = paginas_[abaLancamentos];
    if (abaLancamentos == AbaProgramado) {
        if (CalculoBloqueado()) return false;
        if (!p.ValidaProgramado(QDate(sessao.ano(), sessao.mes(), 1))) return false;
    }
    bool ok = false;
    // This conversion only tests the text: " 905 " is accepted as 905, while an empty field or
    // "90x" is refused before BuscaEvento is tried.
    p.codigo.trimmed().toInt(&ok);
    if (!ok || !p.BuscaEvento()) return false;
    return ProcessaSelecionados(tipo + QStringLiteral("_GravarTodos"), -1, p.codigo.trimmed().toInt());
}

bool ControleCalculo::ExcluirTodos(int abaLancamentos, int codigoCursor) {
    const QString tipo = TipoLancamentos(abaLancamentos);
    if (tipo.isEmpty()) return false;
    TLancamentosCalculo& p = paginas_[abaLancamentos];
    bool ok = false;
    int codigo = p.codigo.trimmed().toInt(&ok);
    // An empty field falls back to the row under the cursor: with 905 there, 905 is deleted. Text
    // that is not a number is refused and does not fall back.
    if (p.codigo.trimmed().isEmpty()) {
        if (codigoCursor <= 0) return false;
        codigo = codigoCursor;
        ok = true;
    }
    if (!ok) return false;
    return ProcessaSelecionados(tipo + QStringLiteral("_ExcluirTodos"), -1, codigo);
}

// None of these words contains another, so the order of the tests does not matter. "Descalcular"
// and "FO_Calcular" match none of them and give null.
TLancamentosCalculo* ControleCalculo::paginaDaAcao(const QString& acao) {
    if (acao.contains(QStringLiteral("Mensal"))) return &paginas_[AbaMensal];
    if (acao.contains(QStringLiteral("Adiantamento"))) return &paginas_[AbaAdiantamento];
    if (acao.contains(QStringLiteral("Decimo1"))) return &paginas_[AbaDecimo1];
    if (acao.contains(QStringLiteral("Decimo2"))) return &paginas_[AbaDecimo2];
    if (acao.contains(QStringLiteral("EventoProg"))) return &paginas_[AbaProgramado];
    return nullptr;
}

// The meaning of numero depends on the action: the batch number for the two FO_Calcular actions,
// the movement for "Descalcular", the rubric code for the entries pages.
bool ControleCalculo::ProcessaSelecionados(const QString& acao, int funcionario, int numero) {
    // Deleting a saved batch needs no employees, so it returns before the current row is ticked.
    if (acao == QStringLiteral("FO_Calcular_Delete")) {
        try {
            ApagaLoteSelecao(dm.db(), numero);
        } catch (const ErroBanco& e) {
            MostraErroBanco(e);
            return false;
        }
        return true;
    }
    TLancamentosCalculo* pagina = paginaDaAcao(acao);
    const std::vector<FuncionarioLote> lista = funcionariosDaExecucao(funcionario);
    std::vector<int> ids;
    for (const auto& f : lista) ids.push_back(f.id);

    const bool descalcular = acao == QStringLiteral("Descalcular");
    if (descalcular) visao_->inicioExecucao();
    bool ok = true;
    try {
        if (descalcular) {
            if (numero > 0)
                DescalculaMovimento(dm.db(), sessao.empresa, numero, sessao.ano(), sessao.mes(), lista,
                                    numero == kMovFerias ? antesDescalcularFerias : std::function<void(QSqlDatabase, int)>{});
        } else if (acao == QStringLiteral("FO_Calcular")) {
            if (numero > 0)
                emTransacao(dm.db(), [&] { GravaLoteSelecao(dm.db(), numero, ids); });
        } else if (pagina) {
            // The page is lent to each employee in turn; his id must be put back on every way out,
            // or the page would go on working for the last one.
            const int original = pagina->vpin_funcionario;
            const bool gravar = acao.contains(QStringLiteral("Gravar"));
            const bool excluir = acao.contains(QStringLiteral("Excluir"));
            // A refused entry (unknown rubric, unreadable hours) is refused
            // for everyone: it is the same entry. The fields stay as typed.
            bool recusada = false;
            try {
                emTransacao(dm.db(), [&] {
                    for (int id : ids) {
                        pagina->vpin_funcionario = id;
                        if (gravar && !pagina->Grava(false)) {
                            recusada = true;
                            break;
                        }
                        if (excluir) pagina->ExcluiCodigo(numero);
                    }
                });
            } catch (...) {
                // Restored before the rethrow, which takes an ErroBanco to the outer catch for its
                // message.
                pagina->vpin_funcionario = original;
                throw;
            }
            pagina->vpin_funcionario = original;
            // Reloading comes after the id is restored, so the grid shows the current employee's
            // entries again.
            pagina->Recarrega();
            if (recusada) ok = false;
            else pagina->pLimparDados();
        }
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        ok = false;
    }
    // Reached after a caught database error as well, so the progress opened above is closed and
    // the results are refreshed.
    if (descalcular) {
        visao_->fimExecucao();
        AtualizaCalculados();
    }
    return ok;
}

}  // namespace zorv
