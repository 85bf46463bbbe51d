// The receivable list's runs over its titles: the boletos of the marked titles, the export
// to a comma-separated file and the list report.
#include "finance/receivables/U_Titulo_Receber_Novo.h"

#include "core/U_TORKA.h"
#include "finance/boletos/generation/U_EdocImpressaoBoleto.h"
#include "finance/boletos/homologation/RelatorioDivergenciaHomologacao.h"
#include "finance/receivables/BoletosTituloReceber.h"
#include "finance/receivables/ExportacaoTitulosReceber.h"
#include "finance/receivables/ListagemTitulosReceber.h"
#include "core/reports/U_Preview.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Format.h"

#include <QCheckBox>

namespace torka::receivables {

namespace {

struct LinhaMarcadaBoleto {
    double chave;
    bool semBoleto;
};

// The marked rows of the list, in its order.
std::vector<LinhaMarcadaBoleto> linhasMarcadas(db::Dataset& q)
{
    std::vector<LinhaMarcadaBoleto> r;
    if (!q.Active())
        return r;
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldValues(QStringLiteral("CHECK")).AsInteger() == 1)
            r.push_back({q.FieldValues(QStringLiteral("CHAVE")).AsFloat(), q.FieldValues(QStringLiteral("QTDE_BOLETOS")).AsInteger() == 0});
    return r;
}

QString caixaSimNao(const QCheckBox* caixa) { return caixa->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); }

DateTime vencimentoOriginalDoTitulo(double titulo)
{
    const Variant v = RetornaCampo(QStringLiteral("TORKA_FIN.TITULO_RECEBER"), QStringLiteral("DATA_VENCIMENTO_ORIGINAL"),
                                   QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QString(), titulo);
    return v.isNull() ? DateTime() : v.AsDateTime();
}

QString numeroDoTitulo(double titulo)
{
    const Variant v = RetornaCampo(QStringLiteral("TORKA_FIN.TITULO_RECEBER"), QStringLiteral("NUMERO_TITULO"),
                                   QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QString(), titulo);
    return v.isNull() ? FloatToStr(titulo) : v.AsString();
}

void apagaInconsistencias(double titulo)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("DELETE FROM TORKA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    q.ParamByName(QStringLiteral("TITULO")).SetValue(titulo);
    q.ExecSQL();
}

} // namespace

QString TF_Titulo_Receber_Novo::PerguntaBoletos(int n)
{
    const QString s = n >= 2 ? QStringLiteral("s") : QString();
    return QStringLiteral("Confirma a geração do") + s + QStringLiteral(" boleto") + s + QStringLiteral(" do") + s +
           QStringLiteral(" Título") + s + QStringLiteral(" selecionado") + s + QStringLiteral("?");
}

void TF_Titulo_Receber_Novo::dialogoBoleto(plugboleto::TF_Titulo_Receber_Novo_Detalhe_Boleto& dialogo, double titulo, bool mostra)
{
    dialogo.ImpressaoBoletoPelaTelaTituloReceber = true;
    EstadoBoleto.DataVencimentoOriginal = vencimentoOriginalDoTitulo(titulo);
    dialogo.Lista = &EstadoBoleto;
    dialogo.Editor = &Detalhe->EstadoBoleto;
    dialogo.setSequencialTitulo(titulo);
    if (mostra) {
        Detalhe->EstadoBoleto.vMostrouTelaImpressaoBoleto = true;
        dialogo.HabilitaDesabilitaComponentes(BoletosNovos > 0);
        dialogo.ShowModal();
        Detalhe->EstadoBoleto.vMostrouTelaImpressaoBoleto = true;
        return;
    }
    dialogo.edtDataBase->SetDate(EstadoBoleto.ImpressaoBoletoDataBase.days() == 0 ? Variant() : Variant(EstadoBoleto.ImpressaoBoletoDataBase));
    dialogo.mmJustificativa->SetText(EstadoBoleto.ImpressaoBoletoJustificativa);
    dialogo.rdgValorDocumento->SetItemIndex(EstadoBoleto.ImpressaoBoletoValorDocumento);
    if (EstadoBoleto.ImprimeVisualiza != QLatin1String("V"))
        dialogo.B_Imprime->Click();
    else
        dialogo.B_Visualiza->Click();
}

void TF_Titulo_Receber_Novo::geraBoletosNovos(QList<double>& processados)
{
    for (const LinhaMarcadaBoleto& l : linhasMarcadas(Q_Titulo_Receber)) {
        if (!l.semBoleto)
            continue;
        processados << l.chave;
        apagaInconsistencias(l.chave);
        bool homologacao = false;
        const QString problema = ProblemaBoletoLote(l.chave, true, &homologacao);
        if (homologacao)
            Detalhe->EstadoBoleto.vErroHomologacao = true;
        if (!problema.isEmpty()) {
            EstadoBoleto.InsereInconsistencia(l.chave, problema);
            continue;
        }
        // A dialog of its own per title: one that failed is never reused.
        try {
            plugboleto::TF_Titulo_Receber_Novo_Detalhe_Boleto dialogo(Detalhe);
            dialogo.DoCreate();  // its run and its texts, as CreateForm gives them
            dialogoBoleto(dialogo, l.chave, !Detalhe->EstadoBoleto.vMostrouTelaImpressaoBoleto);
        } catch (const EAbort&) {
            throw;
        } catch (const Exception& e) {
            EstadoBoleto.InsereInconsistencia(l.chave, e.Message());
        }
    }
}

void TF_Titulo_Receber_Novo::b_BoletoClick(QObject*)
{
    const std::vector<LinhaMarcadaBoleto> marcadas = linhasMarcadas(Q_Titulo_Receber);
    if (marcadas.empty()) {
        ui::MessageDlg(QStringLiteral("Nenhum título foi selecionado."), ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    if (ui::MessageDlg(PerguntaBoletos(static_cast<int>(marcadas.size())), ui::MsgDlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
        return;
    Q_Titulo_Receber.DisableControls();
    BoletosNovos = 0;
    for (const LinhaMarcadaBoleto& l : marcadas)
        BoletosNovos += l.semBoleto ? 1 : 0;
    Detalhe->EstadoBoleto.vMostrouTelaImpressaoBoleto = false;
    Detalhe->EstadoBoleto.vErroHomologacao = false;
    Detalhe->EstadoBoleto.VerificacoesHomologacao.clear();
    // What kept a title from its boleto is recorded for the title and told at the end.
    QStringList recusas;
    EstadoBoleto.InsereInconsistencia = [&recusas](double titulo, const QString& texto) {
        InsereInconsistencia(texto, titulo);
        recusas << QStringLiteral("Título %1: %2").arg(numeroDoTitulo(titulo), texto);
    };
    const Variant empresa = Dados.EmpresaDaLista;
    try {
        Detalhe->ImpressaoBoletoPelaTelaTituloReceber = true;
        QList<double> novos;
        if (BoletosNovos > 0)
            geraBoletosNovos(novos);
        for (const LinhaMarcadaBoleto& l : marcadas) {
            if (l.semBoleto)
                continue;
            apagaInconsistencias(l.chave);
            const QString problema = ProblemaBoletoLote(l.chave, false);
            if (!problema.isEmpty()) {
                EstadoBoleto.InsereInconsistencia(l.chave, problema);
                continue;
            }
            try {
                if (Detalhe->EstadoBoleto.vMostrouTelaImpressaoBoleto) {
                    const bool visualizar = EstadoBoleto.ImprimeVisualiza == QLatin1String("V");
                    if (MostraBoletoGerado) {
                        MostraBoletoGerado(l.chave, visualizar);
                    } else {
                        boletos::geracao::TF_eDocImpressaoBoleto edoc;
                        edoc.ImpressaoBoletoPelaTelaTituloReceber = true;
                        edoc.Empresa = RetornaCampo(QStringLiteral("TORKA_FIN.TITULO_RECEBER"), QStringLiteral("CODIGO_EMPRESA"),
                                                    QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QString(), l.chave)
                                           .AsFloat();
                        edoc.ImprimeBoletoGerado(l.chave, visualizar);
                    }
                } else {
                    plugboleto::TF_Titulo_Receber_Novo_Detalhe_Boleto dialogo(Detalhe);
                    dialogo.DoCreate();  // its run and its texts, as CreateForm gives them
                    dialogoBoleto(dialogo, l.chave, true);
                }
            } catch (const EAbort&) {
                throw;
            } catch (const Exception& e) {
                EstadoBoleto.InsereInconsistencia(l.chave, e.Message());
            }
        }
        // The divergences of the checks that stopped boletos of this run, in one preview.
        if (Detalhe->EstadoBoleto.vErroHomologacao && !Detalhe->EstadoBoleto.VerificacoesHomologacao.isEmpty()) {
            const QList<double> verificacoes = Detalhe->EstadoBoleto.VerificacoesHomologacao;
            if (MostraDivergenciasHomologacao) {
                MostraDivergenciasHomologacao(verificacoes);
            } else {
                boletos::homologacao::TF_Rel_DivergenciaHomologacao relatorio;
                relatorio.Pr_ImprimeDivergenciaHomologacao(verificacoes);
            }
        }
    } catch (...) {
        Detalhe->ImpressaoBoletoPelaTelaTituloReceber = false;
        EstadoBoleto.InsereInconsistencia = nullptr;
        Q_Titulo_Receber.Close();
        Dados.Abre(empresa, 0, caixaSimNao(CheckBox1), caixaSimNao(CheckBox2), caixaSimNao(CheckBox3));
        Q_Titulo_Receber.EnableControls();
        throw;
    }
    Detalhe->ImpressaoBoletoPelaTelaTituloReceber = false;
    EstadoBoleto.InsereInconsistencia = nullptr;
    Q_Titulo_Receber.Close();
    Dados.Abre(empresa, 0, caixaSimNao(CheckBox1), caixaSimNao(CheckBox2), caixaSimNao(CheckBox3));
    Q_Titulo_Receber.EnableControls();
    if (!recusas.isEmpty())
        ui::MessageDlg(QStringLiteral("Não foi gerado o boleto de:\n") + recusas.join(u'\n'), ui::MsgDlgType::Warning, ui::mbOK);
}

void TF_Titulo_Receber_Novo::b_exportarClick(QObject*)
{
    ui::OpenDialog dialogo(this, QStringLiteral("OpenDialog1"));
    if (!dialogo.Execute())
        return;
    if (dialogo.FileName.trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO: Escolha um arquivo de saída válido !"), ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    if (!Q_Titulo_Receber.Active() || Q_Titulo_Receber.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Não há dados para serem gerados !"), ui::MsgDlgType::Information, ui::mbOK);
        return;
    }
    ExportaTitulosCsv(Q_Titulo_Receber, NomeArquivoCsv(dialogo.FileName));
    ui::MessageDlg(QStringLiteral("Arquivo gerado !"), ui::MsgDlgType::Information, ui::mbOK);
}

void TF_Titulo_Receber_Novo::B_PrintClick(QObject*)
{
    if (!Q_Titulo_Receber.Active())
        return;
    CabecalhoListagem c;
    c.empresa = DBLookupComboBox1->currentText();
    c.usuario = RetornaUsuario().trimmed();
    c.abertos = CheckBox1->isChecked();
    c.liquidados = CheckBox2->isChecked();
    c.vencidos = CheckBox3->isChecked();
    Q_Titulo_Receber.DisableControls();
    try {
        report::DatasetPipeline dados(Q_Titulo_Receber);
        report::Report relatorio;
        MontaListagemTitulosReceber(relatorio, dados, c);
        if (MostraListagem) {
            MostraListagem(relatorio);
        } else {
            reports::TF_Preview preview(this);
            preview.DoCreate();  // its texts in the user's language, as CreateForm gives them
            preview.Execute(relatorio);
        }
    } catch (...) {
        Q_Titulo_Receber.EnableControls();
        throw;
    }
    Q_Titulo_Receber.EnableControls();
}

} // namespace torka::receivables
