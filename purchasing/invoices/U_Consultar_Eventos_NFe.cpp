#include "purchasing/invoices/U_Consultar_Eventos_NFe.h"

#include "platform/ui/Cursor.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "purchasing/invoices/EventosNFe.h"
#include "ui_U_Consultar_Eventos_NFe.h"

#include <QDesktopServices>
#include <QUrl>

namespace torka::purchasing {

namespace {

[[noreturn]] void Falha(const QString& texto)
{
    ui::MessageDlg(QStringLiteral("Erro ao executar consulta:") + texto, ui::MsgDlgType::Error, ui::mbOK);
    Abort();
}

[[noreturn]] void Para(const QString& texto, ui::MsgDlgType tipo)
{
    ui::MessageDlg(texto, tipo, ui::mbOK);
    Abort();
}

} // namespace

TF_Consultar_Eventos_NFe::TF_Consultar_Eventos_NFe(QWidget* owner)
    : TF_Single_Form(owner), tela(std::make_unique<Ui::TF_Consultar_Eventos_NFe>())
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_Consultar_Eventos_NFe"));
    SetCaption(QStringLiteral("Consultar Eventos NF-e"));
    B_Localizar = ToolBar1->AddButton(QStringLiteral("B_Localizar"), QStringLiteral("&Localizar"), QStringLiteral("Localizar"));
    B_BaixarXml = ToolBar1->AddButton(QStringLiteral("B_BaixarXml"), QStringLiteral("&Baixar XML"), QStringLiteral("Baixar XML"));
    Q_Nota.Name = QStringLiteral("Q_Nota");
    Q_Nota.SQL().SetText(QStringLiteral(
        "SELECT NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO, NF.CHAVE_ACESSO, NF.CODIGO_EMPRESA, NF.USUARIO_CRIACAO, 'Entrada' TIPO, "
        "SUBSTR(TORKA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO, 'NF'), 1, 100) SITUACAO_NOTA, "
        "SUBSTR(TORKA_NFE.DESCRICAO_FORMA_EMISSAO(NVL(NF.FORMA_EMISSAO, 1)), 1, 100) MODO "
        "FROM TORKA_NFE.NOTA_FISCAL NF WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"));
    Q_Eventos.Name = QStringLiteral("Q_Eventos");
    Q_Eventos.SQL().SetText(QStringLiteral(
        "SELECT 0 CHECK_, E.ID_NOTA_FISCAL_EVENTOS, E.ID_NOTA_FISCAL, E.HANDLE_EDOC, E.DATA_HORA, E.TIPO, E.PROTOCOLO, E.SITUACAO, "
        "E.MOTIVO, E.XML FROM TORKA_NFE.NOTA_FISCAL_EVENTOS E WHERE E.ID_NOTA_FISCAL = :ID_NOTA_FISCAL "
        "ORDER BY E.ID_NOTA_FISCAL_EVENTOS"));
    // The marks live only in memory.
    Q_Eventos.SetLocalEdits(true);
    ui::UiBinder(*this)
        .DataSource(QStringLiteral("DS_Nota"), &DS_Nota)
        .DataSource(QStringLiteral("DS_Eventos"), &DS_Eventos)
        .Apply();
    ui::GridColumn marca = ui::GridColumn::Of("CHECK_", "", 24);
    marca.CheckBox = true;
    tela->grdEventos->SetColumns({marca, ui::GridColumn::Of("DATA_HORA", "Data Hora", 130), ui::GridColumn::Of("TIPO", "Evento", 150),
                                  ui::GridColumn::Of("PROTOCOLO", "Protocolo", 120), ui::GridColumn::Of("SITUACAO", "Situação", 60),
                                  ui::GridColumn::Of("MOTIVO", "Retorno SEFAZ", 240)});
    B_Localizar->OnClick = [this](QObject*) { LocalizarClick(); };
    B_BaixarXml->OnClick = [this](QObject*) { BaixarXmlClick(); };
    tela->btnSelecionarTodos->OnClick = [this](QObject*) { Marca(0); };
    tela->btnDesmarcarTodos->OnClick = [this](QObject*) { Marca(1); };
    tela->btnInverterSelecao->OnClick = [this](QObject*) { Marca(2); };
}

TF_Consultar_Eventos_NFe::~TF_Consultar_Eventos_NFe() = default;

void TF_Consultar_Eventos_NFe::ConsultaEventosNFe(double idNotaFiscal)
{
    Q_Nota.Close();
    Q_Nota.ParamByName(QStringLiteral("ID_NOTA_FISCAL")).SetAsFloat(idNotaFiscal);
    Q_Nota.Open();
    AbreEventos();
    B_Localizar->setEnabled(true);
    ShowModal();
}

void TF_Consultar_Eventos_NFe::AbreEventos()
{
    Q_Eventos.Close();
    Q_Eventos.ParamByName(QStringLiteral("ID_NOTA_FISCAL")).SetValue(Q_Nota.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).Value());
    Q_Eventos.Open();
}

void TF_Consultar_Eventos_NFe::LocalizarClick()
{
    if (!B_Localizar->isEnabled() || !Q_Nota.Active() || Q_Nota.IsEmpty())
        return;
    B_Localizar->setEnabled(false);
    const double id = Q_Nota.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat();
    // The NF-e's own company, also when the list shows every company.
    const int empresa = Q_Nota.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
    const QString chave = Q_Nota.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString();
    ui::WaitCursor ampulheta(ui::Cursor::HourGlass);
    if (MensageiroEdoc(empresa) == QLatin1String("N"))
        PeloComponente(id, empresa, chave);
    else
        PeloServidor(id, empresa, chave);
    AbreEventos();
}

void TF_Consultar_Eventos_NFe::PeloServidor(double idNota, int empresa, const QString& chave)
{
    const ParametrosServidorEdoc p = LeParametrosServidor(empresa);
    if (const auto falta = p.Falta())
        Para(*falta, ui::MsgDlgType::Warning);
    QString resposta;
    try {
        auto consulta = CriaConsultaServidorEdoc();
        if (!consulta)
            throw Exception(QStringLiteral("o acesso HTTP ao servidor eDoc não está disponível nesta instalação."));
        resposta = consulta->Get(UrlConsultaEventos(p, chave), p.Cookie());
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        Falha(e.Message());
    }
    if (resposta.contains(QLatin1String("EXCEPTION")))
        Para(QStringLiteral("Ocorreu um erro ao executar consulta: \"") + resposta + QStringLiteral("\""), ui::MsgDlgType::Warning);
    if (resposta.contains(QLatin1String("Nenhum registro encontrado")))
        Para(QStringLiteral("Nenhum registro encontrado."), ui::MsgDlgType::Information);
    GravaEventosServidor(idNota, LeRespostaServidor(resposta, p.delimitador.at(0)));
}

void TF_Consultar_Eventos_NFe::PeloComponente(double idNota, int empresa, const QString& chave)
{
    QString resposta;
    std::vector<EventoNFe> eventos;
    try {
        auto componente = CriaComponenteNFe(empresa);
        if (!componente)
            throw Exception(QStringLiteral("o componente NF-e não está disponível nesta instalação."));
        resposta = componente->ConsultarNF(chave);
        eventos = LeRetornoProcessamentoEvento(resposta);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        Falha(e.Message());
    }
    if (eventos.empty())
        Para(QStringLiteral("Nenhum registro encontrado."), ui::MsgDlgType::Information);
    GravaEventosComponente(idNota, eventos, resposta);
}

void TF_Consultar_Eventos_NFe::BaixarXmlClick()
{
    if (!Q_Eventos.Active())
        return;
    QString pasta;
    if (!ui::InputQuery(QStringLiteral("Pasta"), QStringLiteral("Pasta"), pasta) || pasta.trimmed().isEmpty())
        return;
    const QString chave = Q_Nota.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString();
    int gravados = 0;
    const int atual = Q_Eventos.RecNo();
    for (Q_Eventos.First(); !Q_Eventos.Eof(); Q_Eventos.Next()) {
        const QString xml = Q_Eventos.FieldByName(QStringLiteral("XML")).AsString();
        if (Q_Eventos.FieldByName(QStringLiteral("CHECK_")).AsInteger() != 1 || xml.isEmpty())
            continue;
        const QString nome = NomeArquivoEvento(chave, Q_Eventos.FieldByName(QStringLiteral("TIPO")).AsString(),
                                               Q_Eventos.FieldByName(QStringLiteral("ID_NOTA_FISCAL_EVENTOS")).AsFloat());
        if (SalvaXmlEvento(pasta, nome, xml))
            ++gravados;
    }
    if (atual > 0)
        Q_Eventos.SetRecNo(atual);
    if (gravados > 0 &&
        ui::MessageDlg(QStringLiteral("Arquivos salvos na pasta selecionada. Deseja abrir a pasta?"), ui::MsgDlgType::Confirmation,
                       ui::mbYesNo) == ui::mrYes)
        QDesktopServices::openUrl(QUrl::fromLocalFile(pasta));
}

void TF_Consultar_Eventos_NFe::Marca(int modo)
{
    if (!Q_Eventos.Active() || Q_Eventos.IsEmpty())
        return;
    const int atual = Q_Eventos.RecNo();
    for (Q_Eventos.First(); !Q_Eventos.Eof(); Q_Eventos.Next()) {
        db::Field& f = Q_Eventos.FieldByName(QStringLiteral("CHECK_"));
        const int novo = modo == 0 ? 1 : modo == 1 ? 0 : (f.AsInteger() == 1 ? 0 : 1);
        Q_Eventos.Edit();
        f.SetAsInteger(novo);
        Q_Eventos.Post();
    }
    Q_Eventos.SetRecNo(atual);
}

} // namespace torka::purchasing

#include "moc_U_Consultar_Eventos_NFe.cpp"
