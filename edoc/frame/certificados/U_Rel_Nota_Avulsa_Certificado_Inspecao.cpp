#include "edoc/frame/certificados/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

#include "ui_U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

#include "core/ConfiguracaoInstalacao.h"
#include "core/U_TORKA.h"
#include "edoc/frame/certificados/ConsultasCertificado.h"
#include "edoc/frame/certificados/RotinasCertificado.h"
#include "platform/text_printer/TextPrinters.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <QSettings>
#include <QTimeEdit>

namespace torka::edoc::certificados {

using boletos::preimpresso::EspacamentoLinhas;
using boletos::preimpresso::TamanhoFonte;
using boletos::preimpresso::TRDprint;

namespace {

// The routine whose guide reads the note's lines with the product's SIF code.
const QString GuiaBrelo = QStringLiteral("ex_impressao_guia_transito_brelo");

std::unique_ptr<text_printer::TextPrinter> impressoraPadrao(bool visualizar)
{
    if (visualizar)
        return std::make_unique<text_printer::PreviewTextPrinter>();
    // In place of the parallel port: a raw queue of the print system.
    QSettings settings(ArquivoConfiguracaoInstalacao(), QSettings::IniFormat);
    return std::make_unique<text_printer::SpoolerTextPrinter>(settings.value(QStringLiteral("Certificado/Impressora")).toString());
}

// Closes the job however the routine ends.
struct JobAberto {
    TRDprint& rd;
    TRDprint*& publicado;
    ~JobAberto()
    {
        publicado = nullptr;
        if (rd.Aberto())
            rd.Fechar();
    }
};

} // namespace

TF_Rel_Nota_Avulsa_Certificado_Inspecao::FabricaImpressora& TF_Rel_Nota_Avulsa_Certificado_Inspecao::Impressoras()
{
    static FabricaImpressora fabrica = impressoraPadrao;
    return fabrica;
}

TF_Rel_Nota_Avulsa_Certificado_Inspecao::TF_Rel_Nota_Avulsa_Certificado_Inspecao(QWidget* owner, NotaDoCertificado nota)
    : TF_Print_Form(owner), nota_(std::move(nota))
{
    setObjectName(QStringLiteral("F_Rel_Nota_Avulsa_Certificado_Inspecao"));
    Ui_TF_Rel_Nota_Avulsa_Certificado_Inspecao tela;
    tela.setupUi(this);
    rgTipoDocumento = tela.rgTipoDocumento;
    edSerie = tela.edSerie;
    edGrau1 = tela.edGrau1;
    edGrau2 = tela.edGrau2;
    edVias = tela.edVias;
    AdrockDateTimeEdit3 = tela.AdrockDateTimeEdit3;
    edNumeroLacre = tela.edNumeroLacre;
    edMeioTransporte = tela.edMeioTransporte;
    edPlaca = tela.edPlaca;
    Memo1 = tela.Memo1;
    EdtSif = tela.EdtSif;
    LblSIF = tela.LblSIF;
    edtEstabelecimentoOrigem = tela.edtEstabelecimentoOrigem;
    rgTipoDocumento->SetItems({QStringLiteral("Guia Trânsito"), QStringLiteral("Certificado Sanitário")});
    rgTipoDocumento->SetItemIndex(-1);
    for (ui::Edit* e : {edMeioTransporte, edPlaca, edtEstabelecimentoOrigem})
        e->SetCharCase(ui::CharCase::Upper);
    SetCaption(QStringLiteral("Parâmetros de Impressão do Certificado / Guia"));
    resize(506, 344);
    // Both buttons share one handler: the button tells preview from print.
    B_Visualiza->OnClick = [this](QObject* sender) { B_VisualizaClick(sender); };
    B_Imprime->OnClick = [this](QObject* sender) { B_VisualizaClick(sender); };
    OnShow = [this](QObject*) { FormShow(); };
}

TF_Rel_Nota_Avulsa_Certificado_Inspecao::~TF_Rel_Nota_Avulsa_Certificado_Inspecao() = default;

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::Retranslate()
{
    TF_Print_Form::Retranslate();
    SetCaption(QStringLiteral("Parâmetros de Impressão do Certificado / Guia"));
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::FormShow()
{
    TF_Print_Form::FormShow();
    Q_Verifica_Imprime_Dados.Close();
    Q_Verifica_Imprime_Dados.SQL().SetText(consultas::VerificaImprimeDados());
    Q_Verifica_Imprime_Dados.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(nota_.CodigoEmpresa);
    Q_Verifica_Imprime_Dados.Open();
    Q_Parametro_Impressao.Close();
    Q_Parametro_Impressao.SQL().SetText(consultas::ParametroImpressao());
    Q_Parametro_Impressao.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(nota_.CodigoEmpresa);
    Q_Parametro_Impressao.Open();
    // A company without sales parameters prints with the same defaults as one whose are blank.
    const bool temParametros = !Q_Parametro_Impressao.Eof();
    edSerie->SetText(temParametros ? Q_Parametro_Impressao.FieldByName(QStringLiteral("SERIE")).AsString() : QStringLiteral("1"));
    edGrau1->SetText(temParametros ? Q_Parametro_Impressao.FieldByName(QStringLiteral("GRAUS")).AsString() : QStringLiteral("0"));
    edVias->SetText(temParametros ? Q_Parametro_Impressao.FieldByName(QStringLiteral("VIAS")).AsString() : QStringLiteral("3"));
    const bool informaSif = temParametros && Q_Parametro_Impressao.FieldByName(QStringLiteral("INFORMAR_NUMERO_SIF")).AsInteger() == 1;
    EdtSif->setVisible(informaSif);
    LblSIF->setVisible(informaSif);
    // Read whole and closed: the dialog waits on the user and holds no cursor meanwhile.
    imprimeDados_ = !Q_Verifica_Imprime_Dados.Eof() &&
                    Q_Verifica_Imprime_Dados.FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO")).AsInteger() == 1;
    Q_Verifica_Imprime_Dados.Close();
    Q_Parametro_Impressao.Close();
    EdtSif->SetText(QString());
    if (informaSif) {
        db::Query sif;
        sif.SQL().SetText(consultas::SifEmpresa());
        sif.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(nota_.CodigoEmpresa);
        sif.Open();
        if (!sif.Eof())
            EdtSif->SetText(sif.FieldByName(QStringLiteral("SIF")).AsString());
    }
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::B_VisualizaClick(QObject* Sender)
{
    if (rgTipoDocumento->ItemIndex() < 0) {
        ui::MessageDlg(QStringLiteral("Informe o tipo de Documento para imprimir!"), ui::MsgDlgType::Information, ui::mbOK);
        return;
    }
    const TipoDocumento tipo = rgTipoDocumento->ItemIndex() == 0 ? TipoDocumento::Guia : TipoDocumento::Certificado;
    const QString rotinaGuia = RetornaConfiguracao(QStringLiteral("IMPRIME_GUIA_TRANSITO")).AsString().trimmed();
    Q_Relatorio.Close();
    Q_Relatorio.SQL().SetText(rotinaGuia.compare(GuiaBrelo, Qt::CaseInsensitive) == 0 ? consultas::RelatorioQuintera()
                                                                                       : consultas::Relatorio());
    Q_Relatorio.ParamByName(QStringLiteral("NOTA_SAIDA")).SetAsFloat(nota_.SequencialNotaSaida);
    Q_Relatorio.Open();
    if (Q_Relatorio.Eof()) {
        ui::MessageDlg(QStringLiteral("Não há produtos para imprimir!"), ui::MsgDlgType::Error, ui::mbOK);
        Abort();
    }
    try {
        imprime(Sender == B_Visualiza, tipo);
    } catch (...) {
        Q_Relatorio.Close();
        throw;
    }
    Q_Relatorio.Close();
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::imprime(bool visualizar, TipoDocumento tipo)
{
    const QString rotina = RetornaConfiguracao(tipo == TipoDocumento::Guia ? QStringLiteral("IMPRIME_GUIA_TRANSITO")
                                                                           : QStringLiteral("IMPRIME_CERTIFICADO_INSPECAO"))
                               .AsString()
                               .trimmed();
    pagina_ = PaginaDaRotina(tipo, rotina, pagina_, [this] { return layout_comestivel = VerificaProdutoComestivelNaoComestivel(); });

    std::unique_ptr<text_printer::TextPrinter> saida = Impressoras()(visualizar);
    TRDprint rd(*saida);
    rd.TamanhoQteLinhas = pagina_.Linhas;
    rd.TamanhoQteColunas = pagina_.Colunas;
    rd.TamanhoQteLPP = pagina_.LinhasPorPolegada == 8 ? EspacamentoLinhas::Oito : EspacamentoLinhas::Seis;
    rd.FonteTamanhoPadrao = pagina_.CaracteresPorPolegada == 20 ? TamanhoFonte::S20cpp : TamanhoFonte::S17cpp;
    rd.Abrir();
    RDprint1 = &rd;
    JobAberto job{rd, RDprint1};
    const RotinaCertificado* chamada = RotinaDeCertificado(rotina);
    if (!chamada) {
        ui::MessageDlg(tipo == TipoDocumento::Guia ? QStringLiteral("Não foi possível executar a impressão da(s) guia(s) de transito!")
                                                   : QStringLiteral("Não foi possível executar a impressão do(s) certificado(s) sanitário!"),
                       ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    (*chamada)(*this);
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::VerificaDiversos()
{
    Consignatario_Fim = Q_Relatorio.FieldByName(QStringLiteral("CONSIGNATARIO")).AsString();
    Destino_Fim = Q_Relatorio.FieldByName(QStringLiteral("DESTINO")).AsString();
    if (ChecouDiversos)
        return;
    ChecouDiversos = true;
    ImprimeDiversos = Consignatario_Ini != Consignatario_Fim && Destino_Ini != Destino_Fim;
}

QString TF_Rel_Nota_Avulsa_Certificado_Inspecao::RemoveChar(const QString& Line)
{
    QString linha = Line;
    const qsizetype ate = std::min(Line.trimmed().size(), linha.size());
    for (qsizetype i = 0; i < ate; ++i)
        if (linha[i] == u'\r' || linha[i] == u'\n')
            linha[i] = u' ';
    return linha;
}

int TF_Rel_Nota_Avulsa_Certificado_Inspecao::VerificaProdutoComestivelNaoComestivel()
{
    db::Query q;
    q.SQL().SetText(consultas::ProdutoComestivel());
    q.ParamByName(QStringLiteral("NOTA_SAIDA")).SetAsFloat(nota_.NotaSaida);
    q.Open();
    if (q.Eof()) {
        ui::MessageDlg(QStringLiteral("Não há produtos para imprimir!"), ui::MsgDlgType::Error, ui::mbOK);
        Abort();
    }
    return q.FieldByName(QStringLiteral("COMESTIVEL")).AsInteger();
}

DadosTotais TF_Rel_Nota_Avulsa_Certificado_Inspecao::Totais() const
{
    auto campo = [this](const char* nome) { return Q_Relatorio.FieldByName(QString::fromLatin1(nome)).AsString(); };
    DadosTotais d;
    d.Col = Col;
    d.MetodoC = RetornaConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).AsString().trimmed() == u"METODO_C";
    d.ComDados = imprimeDados_;
    d.ImprimeDiversos = ImprimeDiversos;
    d.Notas = campo("NOTAS");
    d.Serie = edSerie->Text();
    d.Grau1 = edGrau1->Text();
    d.Grau2 = edGrau2->Text();
    d.Vias = edVias->Text();
    d.TotalPeso = Total_Peso;
    d.TotalQuantidade = Total_Quantidade;
    d.PontoEmbarque = campo("PONTO_EMBARQUE");
    d.Remetente = campo("REMETENTE");
    d.Embarcador = campo("EMBARCADOR");
    d.Cidade = campo("CIDADE");
    d.Destino = campo("DESTINO");
    d.EstabelecimentoOrigem = campo("ESTABELECIMENTO_ORIGEM");
    d.ConsignatarioIni = Consignatario_Ini;
    d.CidadeSelecionada = nota_.Cidade;
    d.NomeEmpresaSelecionada = nota_.NomeEmpresa;
    d.MeioTransporte = edMeioTransporte->Text();
    d.NumeroLacre = edNumeroLacre->Text();
    d.Sif = EdtSif->Text();
    d.EstabelecimentoOrigemDigitado = edtEstabelecimentoOrigem->Text();
    d.HoraLacre = AdrockDateTimeEdit3->time();
    d.Hoje = DateTime::now();
    if (Q_Relatorio.FindField(QStringLiteral("DATA_EMISSAO")))
        d.DataEmissao = Q_Relatorio.FieldByName(QStringLiteral("DATA_EMISSAO")).AsDateTime();
    d.Textos = TextosFirmaDaInstalacao(campo("SIF"));
    return d;
}

namespace {

template <void (*Membro)(TRDprint&, const DadosTotais&)>
void imprimeTotais(TRDprint* rd, const DadosTotais& d)
{
    if (!rd)
        throw Exception(QStringLiteral("Os totais do certificado só se imprimem com a impressão aberta."));
    Membro(*rd, d);
}

} // namespace

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitario()
{
    imprimeTotais<certificados::ImprimeTotaisCertificadoSanitario>(RDprint1, Totais());
}
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitarioPradomar()
{
    imprimeTotais<certificados::ImprimeTotaisCertificadoSanitarioPradomar>(RDprint1, Totais());
}
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoQuintera()
{
    imprimeTotais<certificados::ImprimeTotaisGuiaTransitoQuintera>(RDprint1, Totais());
}
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoQuinteraMorvenda()
{
    imprimeTotais<certificados::ImprimeTotaisGuiaTransitoQuinteraMorvenda>(RDprint1, Totais());
}
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoPradomar()
{
    imprimeTotais<certificados::ImprimeTotaisGuiaTransitoPradomar>(RDprint1, Totais());
}
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoTavirel()
{
    imprimeTotais<certificados::ImprimeTotaisGuiaTransitoTavirel>(RDprint1, Totais());
}

} // namespace torka::edoc::certificados

#include "moc_U_Rel_Nota_Avulsa_Certificado_Inspecao.cpp"
