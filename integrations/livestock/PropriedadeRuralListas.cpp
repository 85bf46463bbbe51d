// The rural-property editor's lists, each stored as soon as a row is posted: the distances
// from the company's plants, the documents, and the monitoring history with the NicePlanet
// button that opens a request or consults the open one.
#include "integrations/livestock/U_NicePlanetAPI.h"
#include "integrations/livestock/U_OrdemCompraDetalhePrioridadeMonitoramento.h"
#include "integrations/livestock/U_PropriedadeRuralDetalhe.h"
#include "integrations/livestock/U_PropriedadeRuralDetalheDocumentos.h"
#include "integrations/livestock/EstadoDataset.h"
#include "ui_U_PropriedadeRuralDetalhe.h"

#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include "core/forms/C_PesquisaGlobal5.h"

#include <QDesktopServices>
#include <QFocusEvent>
#include <QUrl>

namespace torka::integrations {

namespace {

db::Database& conexao() { return db::Database::ByName(QStringLiteral("Data_Base")); }

const QStringList kColunasMonitoramento = {
    "ID_ORDEM_COMPRA_MONITORAMENTO", "ID_ORDEM_COMPRA_GADO", "ID_SOLICITACAO", "DATA_SOLICITACAO", "DATA_CONCLUSAO",
    "SITUACAO_SOLICITACAO", "ID_MONITORAMENTO", "USUARIO_SOLICITACAO", "SITUACAO_MONITORAMENTO", "MENSAGEM", "BIOMA",
    "LATITUDE", "LONGITUDE", "COORDENADAS_ALTERADAS", "PARECER", "TIPO_MONITORAMENTO", "DATA_MONITORAMENTO", "ANOTACOES",
    "STATUS", "LATITUDE_DECIMAL", "LONGITUDE_DECIMAL", "ID_SMBA", "COMERCIALIZACAO", "DATA_CADASTRO_PARTIDA",
    "USUARIO_ALTERACAO_PERTIDA", "BLOCKCHAINHASH", "ANALISE_CARTOGRAFICA_COMPL", "ANALISE_CARTOGRAFICA_PARECER",
    "LINK_PDF_RESULTADO", "ID_PROPRIEDADE_RURAL"};

QString decodeSituacao(const char* coluna, bool monitoramento)
{
    return QStringLiteral("DECODE(%1, '0', 'Em Aberto', '1', '%2', '2', '%3', '3', '%4', NULL)")
        .arg(QLatin1String(coluna), monitoramento ? QStringLiteral("Liberado") : QStringLiteral("Em Análise"),
             monitoramento ? QStringLiteral("Alerta") : QStringLiteral("Respondida"),
             monitoramento ? QStringLiteral("Bloqueado") : QStringLiteral("Dados Insuficientes"));
}

// Focus coming into a grid from elsewhere (not a window or pop-up switch): its enter road.
class EntradaGrade final : public QObject {
public:
    EntradaGrade(QObject* pai, std::function<void()> entra) : QObject(pai), entra_(std::move(entra)) {}

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusIn) {
            const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
                entra_();
        }
        return false;
    }

private:
    std::function<void()> entra_;
};

void defineData(db::Field& campo, const std::optional<DateTime>& data)
{
    if (data)
        campo.SetAsDateTime(*data);
    else
        campo.SetValue(Variant());
}

} // namespace

bool TF_PropriedadeRuralDetalhe::AbreLinkServico(const QString& link)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (esquema != QLatin1String("http") && esquema != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(url);
}

// A click on the link column of the grid opens the row's link (http or https only).
void TF_PropriedadeRuralDetalhe::abreLinkNoClique(ui::DBGrid& grade, const QString& campo)
{
    grade.OnMouseUp = [&grade, campo](QObject*, Qt::MouseButton botao, Qt::KeyboardModifiers, int, int) {
        db::Field* f = grade.SelectedField();
        if (botao == Qt::LeftButton && f && f->FieldName().compare(campo, Qt::CaseInsensitive) == 0)
            AbreLinkServico(f->AsString());
    };
}

void TF_PropriedadeRuralDetalhe::aplicaECommita(db::Query& q)
{
    db::Database& base = conexao();
    const bool propria = !base.InTransaction();
    if (propria)
        base.StartTransaction();
    try {
        q.ApplyUpdates();
        if (propria)
            base.Commit();
    } catch (...) {
        if (propria && base.InTransaction())
            base.Rollback();
        throw;
    }
    q.CommitUpdates();
}

// ---------------------------------------------------------------- distances

void TF_PropriedadeRuralDetalhe::configuraDistancias()
{
    db::Query& q = Q_Propriedade_Rural_Distancia;
    q.Name = QStringLiteral("Q_Propriedade_Rural_Distancia");
    q.SQL().SetText(QStringLiteral(
        "SELECT d.id_propriedade_rural_distancia, d.id_propriedade_rural, d.codigo_empresa, e.razao_social,\n"
        "  d.distancia_asfalto, d.distancia_terra, NVL(d.distancia_terra, 0) + NVL(d.distancia_asfalto, 0) distancia_total\n"
        "FROM torka_pec.propriedade_rural_distancia d\n"
        "LEFT JOIN torka_fis.empresa e ON e.codigo_empresa = d.codigo_empresa\n"
        "WHERE d.id_propriedade_rural = :id_propriedade_rural ORDER BY d.id_propriedade_rural_distancia"));
    q.SetCachedUpdates(true);
    const QString colunas = QStringLiteral("ID_PROPRIEDADE_RURAL_DISTANCIA, ID_PROPRIEDADE_RURAL, CODIGO_EMPRESA, DISTANCIA_ASFALTO, DISTANCIA_TERRA");
    Upd_PropriedadeRuralDistancia.InsertSQL().SetText(
        QStringLiteral("INSERT INTO torka_pec.propriedade_rural_distancia (") + colunas +
        QStringLiteral(") VALUES (:ID_PROPRIEDADE_RURAL_DISTANCIA, :ID_PROPRIEDADE_RURAL, :CODIGO_EMPRESA, :DISTANCIA_ASFALTO, :DISTANCIA_TERRA)"));
    Upd_PropriedadeRuralDistancia.ModifySQL().SetText(QStringLiteral(
        "UPDATE torka_pec.propriedade_rural_distancia SET CODIGO_EMPRESA = :CODIGO_EMPRESA, DISTANCIA_ASFALTO = :DISTANCIA_ASFALTO,\n"
        " DISTANCIA_TERRA = :DISTANCIA_TERRA WHERE ID_PROPRIEDADE_RURAL_DISTANCIA = :OLD_ID_PROPRIEDADE_RURAL_DISTANCIA"));
    Upd_PropriedadeRuralDistancia.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM torka_pec.propriedade_rural_distancia WHERE ID_PROPRIEDADE_RURAL_DISTANCIA = :OLD_ID_PROPRIEDADE_RURAL_DISTANCIA"));
    q.SetUpdateObject(&Upd_PropriedadeRuralDistancia);
    q.AfterOpen = [this](db::Dataset& d) {
        for (const char* nome : {"CODIGO_EMPRESA", "DISTANCIA_ASFALTO", "DISTANCIA_TERRA"})
            d.FieldByName(QLatin1String(nome)).OnChange = [this](db::Field& f) { DBGrid2ColExit(f.FieldName()); };
    };
    q.AfterInsert = [this](db::Dataset& d) {
        d.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))
            .SetValue(MainTable->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).Value());
        d.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL_DISTANCIA"))
            .SetAsFloat(ProximoSequencial(QStringLiteral("TORKA_PEC.SQ_PROPRIEDADE_RURAL_DISTANCIA")));
    };
    q.BeforePost = [this](db::Dataset& d) {
        const bool semAsfalto = d.FieldByName(QStringLiteral("DISTANCIA_ASFALTO")).IsNull();
        const bool semTerra = d.FieldByName(QStringLiteral("DISTANCIA_TERRA")).IsNull();
        // A row without distances is dropped before anything is saved: it must not carry
        // the property past the save's distance check.
        if (semAsfalto && semTerra) {
            d.Cancel();
            Abort();
        }
        // The property is saved first, so that it exists before its distance.
        if (EmEdicao(*MainTable))
            Grava();
        if (semAsfalto || semTerra) {
            ui::MessageDlg(QStringLiteral("Informe a distância corretamente! "), ui::MsgDlgType::Error, ui::mbOK);
            Abort();
        }
    };
    q.AfterPost = [this](db::Dataset&) { aplicaECommita(Q_Propriedade_Rural_Distancia); };
    q.AfterDelete = [this](db::Dataset&) { aplicaECommita(Q_Propriedade_Rural_Distancia); };
    // Scrolling away from a row being typed that has its company and a distance stores it.
    q.AfterScroll = [](db::Dataset& d) {
        if (EmEdicao(d) && !d.FieldByName(QStringLiteral("CODIGO_EMPRESA")).IsNull() &&
            (!d.FieldByName(QStringLiteral("DISTANCIA_ASFALTO")).IsNull() || !d.FieldByName(QStringLiteral("DISTANCIA_TERRA")).IsNull()))
            d.Post();
    };
    tela->SpeedButton5->OnClick = [this](QObject*) { SpeedButton5Click(); };
    tela->SpeedButton7->OnClick = [this](QObject*) { SpeedButton7Click(); };
    ui::DBGrid& grade = *tela->DBGrid2;
    for (int c = 0; c < grade.ColumnCount(); ++c) {
        const QString campo = grade.Column(c).FieldName;
        if (campo == u"RAZAO_SOCIAL" || campo == u"DISTANCIA_TOTAL")
            grade.Column(c).ReadOnly = true;
    }
    auto* menu = new ui::PopupMenu(&grade);
    menu->Add(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert))->OnClick = [this](QObject*) {
        SpeedButton5Click();
    };
    menu->Add(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete))->OnClick =
        [this](QObject*) { SpeedButton7Click(); };
    menu->AttachTo(&grade);
    grade.installEventFilter(new EntradaGrade(&grade, [this] { DBGrid2Enter(); }));
    grade.OnKeyDown = [this](QObject*, int& tecla, Qt::KeyboardModifiers) { DBGrid2KeyDown(tecla); };
}

void TF_PropriedadeRuralDetalhe::PostaDistancia()
{
    db::Query& d = Q_Propriedade_Rural_Distancia;
    if (!EmEdicao(d))
        return;
    if (d.FieldByName(QStringLiteral("DISTANCIA_ASFALTO")).IsNull() && d.FieldByName(QStringLiteral("DISTANCIA_TERRA")).IsNull())
        d.Cancel();
    else
        d.Post();
}

void TF_PropriedadeRuralDetalhe::DBGrid2Enter()
{
    db::Query& d = Q_Propriedade_Rural_Distancia;
    if (!d.Active() || tela->DBGrid2->ReadOnly())
        return;
    if (d.IsEmpty() && !EmEdicao(d))
        d.Append();
    else if (!EmEdicao(d))
        d.Edit();
    tela->DBGrid2->SetSelectedIndex(0);
}

void TF_PropriedadeRuralDetalhe::DBGrid2KeyDown(int& tecla)
{
    db::Field* campo = tela->DBGrid2->SelectedField();
    if (tecla != Qt::Key_F3 || !campo || campo->FieldName().compare(QLatin1String("CODIGO_EMPRESA"), Qt::CaseInsensitive) != 0)
        return;
    tecla = 0;
    forms::TF_PesquisaGlobal5 pesquisa(this);
    const Variant codigo = pesquisa.Open({.SQL = QStringLiteral("SELECT codigo_empresa \"Código\", razao_social \"Razão Social\"\n"
                                                                "  FROM torka_fis.empresa"),
                                          .ResultField = 1,
                                          .DefaultField = 2,
                                          .DefaultOperator = 3,
                                          .Style = forms::pgWordSearch});
    if (codigo.isNull())
        return;
    db::Query& d = Q_Propriedade_Rural_Distancia;
    if (!EmEdicao(d))
        d.Edit();
    d.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(codigo);
}

void TF_PropriedadeRuralDetalhe::DBGrid2ColExit(const QString& campo)
{
    db::Query& d = Q_Propriedade_Rural_Distancia;
    if (!EmEdicao(d))
        return;
    if (campo.compare(QLatin1String("CODIGO_EMPRESA"), Qt::CaseInsensitive) == 0) {
        d.FieldByName(QStringLiteral("RAZAO_SOCIAL"))
            .SetValue(RetornaCampo(QStringLiteral("TORKA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"), {},
                                   d.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value()));
        return;
    }
    d.FieldByName(QStringLiteral("DISTANCIA_TOTAL"))
        .SetAsFloat(d.FieldByName(QStringLiteral("DISTANCIA_ASFALTO")).AsFloat() + d.FieldByName(QStringLiteral("DISTANCIA_TERRA")).AsFloat());
}

void TF_PropriedadeRuralDetalhe::SpeedButton5Click()
{
    tela->DBGrid2->SetReadOnly(false);
    if (!EmEdicao(Q_Propriedade_Rural_Distancia))
        Q_Propriedade_Rural_Distancia.Insert();
    tela->DBGrid2->setFocus();
    tela->DBGrid2->SetSelectedIndex(0);
}

void TF_PropriedadeRuralDetalhe::SpeedButton7Click()
{
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) != ui::mrYes)
        return;
    Q_Propriedade_Rural_Distancia.Delete();
}

// ---------------------------------------------------------------- documents

void TF_PropriedadeRuralDetalhe::configuraDocumentos()
{
    db::Query& q = Q_Documentos;
    q.Name = QStringLiteral("Q_Documentos");
    q.SQL().SetText(QStringLiteral(
        "SELECT d.id_propriedade_rural_doctos, d.id_propriedade_rural, d.descricao, d.tipo, d.sub_tipo, d.numero,\n"
        "  d.data_validade, d.url_retorno_niceplanet, d.id_integracao, d.excluido, d.nome_arquivo,\n"
        "  t.codigo || ' - ' || t.descricao descricao_tipo, s.codigo || ' - ' || s.descricao descricao_subtipo\n"
        "FROM torka_pec.propriedade_rural_documentos d\n"
        "JOIN torka_pec.v_tipo_doc_propriedade_smgeo t ON t.codigo = d.tipo\n"
        "JOIN torka_pec.v_subtipo_doc_propried_smgeo s ON s.codigo_tipo = d.tipo AND s.codigo = d.sub_tipo\n"
        "WHERE d.id_propriedade_rural = :id_propriedade_rural AND d.excluido = 0\n"
        "ORDER BY d.id_propriedade_rural_doctos"));
    q.SetCachedUpdates(true);
    updDocumentos.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO torka_pec.propriedade_rural_documentos (ID_PROPRIEDADE_RURAL_DOCTOS, ID_PROPRIEDADE_RURAL, DESCRICAO, TIPO,\n"
        " SUB_TIPO, NUMERO, DATA_VALIDADE, URL_RETORNO_NICEPLANET, ID_INTEGRACAO, EXCLUIDO) VALUES (:ID_PROPRIEDADE_RURAL_DOCTOS,\n"
        " :ID_PROPRIEDADE_RURAL, :DESCRICAO, :TIPO, :SUB_TIPO, :NUMERO, :DATA_VALIDADE, :URL_RETORNO_NICEPLANET, :ID_INTEGRACAO, :EXCLUIDO)"));
    updDocumentos.ModifySQL().SetText(QStringLiteral(
        "UPDATE torka_pec.propriedade_rural_documentos SET DESCRICAO = :DESCRICAO, TIPO = :TIPO, SUB_TIPO = :SUB_TIPO,\n"
        " DATA_VALIDADE = :DATA_VALIDADE, NUMERO = :NUMERO, EXCLUIDO = :EXCLUIDO\n"
        " WHERE ID_PROPRIEDADE_RURAL_DOCTOS = :OLD_ID_PROPRIEDADE_RURAL_DOCTOS"));
    updDocumentos.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM torka_pec.propriedade_rural_documentos WHERE ID_PROPRIEDADE_RURAL_DOCTOS = :OLD_ID_PROPRIEDADE_RURAL_DOCTOS"));
    q.SetUpdateObject(&updDocumentos);
    q.AfterInsert = [this](db::Dataset& d) {
        d.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL_DOCTOS"))
            .SetAsFloat(ProximoSequencial(QStringLiteral("TORKA_PEC.SQ_PROPRIEDADE_RURAL_DOCTOS")));
        d.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))
            .SetValue(MainTable->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).Value());
        d.FieldByName(QStringLiteral("EXCLUIDO")).SetAsFloat(0);
        d.FieldByName(QStringLiteral("ID_INTEGRACAO")).SetAsFloat(0);
        d.FieldByName(QStringLiteral("TIPO")).SetAsFloat(1);
    };
    q.AfterPost = [this](db::Dataset&) { aplicaECommita(Q_Documentos); };
    tela->btnInserirDocumento->OnClick = [this](QObject*) { btnInserirDocumentoClick(); };
    tela->btnAlterarDocumentos->OnClick = [this](QObject*) { btnAlterarDocumentosClick(); };
    tela->btnExcluirDocumento->OnClick = [this](QObject*) { btnExcluirDocumentoClick(); };
    tela->grdDocumentos->OnDblClick = [this](QObject*) { btnAlterarDocumentosClick(); };
    abreLinkNoClique(*tela->grdDocumentos, QStringLiteral("URL_RETORNO_NICEPLANET"));
}

void TF_PropriedadeRuralDetalhe::btnInserirDocumentoClick()
{
    if (EmEdicao(*MainTable))
        MainTable->Post();
    MainTable->Edit();
    F_PropriedadeRuralDetalheDocumentos->NovoRegistro(Q_Documentos);
    Q_Documentos.Close();
    Q_Documentos.Open();
}

void TF_PropriedadeRuralDetalhe::btnAlterarDocumentosClick()
{
    if (Q_Documentos.IsEmpty())
        return;
    if (EmEdicao(*MainTable))
        MainTable->Post();
    MainTable->Edit();
    F_PropriedadeRuralDetalheDocumentos->AlteraRegistro(Q_Documentos);
    Q_Documentos.Close();
    Q_Documentos.Open();
}

void TF_PropriedadeRuralDetalhe::btnExcluirDocumentoClick()
{
    if (Q_Documentos.IsEmpty() ||
        ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) != ui::mrYes)
        return;
    // A document the service knows stays, marked deleted.
    if (Q_Documentos.FieldByName(QStringLiteral("ID_INTEGRACAO")).AsFloat() > 0) {
        Q_Documentos.Edit();
        Q_Documentos.FieldByName(QStringLiteral("EXCLUIDO")).SetAsFloat(1);
        Q_Documentos.Post();
    } else {
        Q_Documentos.Delete();
        aplicaECommita(Q_Documentos);
    }
    Q_Documentos.Close();
    Q_Documentos.Open();
}

// ---------------------------------------------------------------- monitoring

void TF_PropriedadeRuralDetalhe::configuraMonitoramento()
{
    db::Query& q = Q_Monitoramento;
    q.Name = QStringLiteral("Q_Monitoramento");
    const QString colunas = QStringLiteral("m.") + kColunasMonitoramento.join(QStringLiteral(", m."));
    q.SQL().SetText(QStringLiteral("SELECT * FROM (\n"
                                   "SELECT %1 FROM torka_pec.ordem_compra_monitoramento m, torka_pec.ordem_compra_gado o\n"
                                   "WHERE m.id_ordem_compra_gado = o.id_ordem_compra_gado AND o.id_propriedade_rural = :id_propriedade_rural\n"
                                   "union all\n"
                                   "SELECT %1 FROM torka_pec.ordem_compra_monitoramento m\n"
                                   "WHERE m.id_ordem_compra_gado IS NULL AND m.id_propriedade_rural = :id_propriedade_rural) x\n"
                                   "ORDER BY x.id_ordem_compra_monitoramento DESC")
                        .arg(colunas));
    // The two descriptions are computed in an outer select.
    q.SQL().SetText(QStringLiteral("SELECT y.*, %1 descricao_solicitacao, %2 descricao_monitoramento FROM (\n")
                        .arg(decodeSituacao("y.situacao_solicitacao", false), decodeSituacao("y.situacao_monitoramento", true)) +
                    q.SQL().Text() + QStringLiteral(") y ORDER BY y.id_ordem_compra_monitoramento DESC"));
    q.SetCachedUpdates(true);
    QStringList valores, atribuicoes;
    for (const QString& c : kColunasMonitoramento) {
        valores << u':' + c;
        if (c != QLatin1String("ID_PROPRIEDADE_RURAL"))
            atribuicoes << c + QStringLiteral(" = :") + c;
    }
    UPD_Monitoramento.InsertSQL().SetText(QStringLiteral("INSERT INTO torka_pec.ordem_compra_monitoramento (") +
                                          kColunasMonitoramento.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                          valores.join(QStringLiteral(", ")) + u')');
    UPD_Monitoramento.ModifySQL().SetText(QStringLiteral("UPDATE torka_pec.ordem_compra_monitoramento SET ") +
                                          atribuicoes.join(QStringLiteral(", ")) +
                                          QStringLiteral(" WHERE ID_ORDEM_COMPRA_MONITORAMENTO = :OLD_ID_ORDEM_COMPRA_MONITORAMENTO"));
    UPD_Monitoramento.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM torka_pec.ordem_compra_monitoramento WHERE ID_ORDEM_COMPRA_MONITORAMENTO = :OLD_ID_ORDEM_COMPRA_MONITORAMENTO"));
    q.SetUpdateObject(&UPD_Monitoramento);
    q.AfterInsert = [this](db::Dataset& d) {
        d.FieldByName(QStringLiteral("ID_ORDEM_COMPRA_MONITORAMENTO"))
            .SetAsFloat(ProximoSequencial(QStringLiteral("torka_pec.sq_ordem_compra_monitoramento")));
        d.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))
            .SetValue(MainTable->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).Value());
        d.FieldByName(QStringLiteral("USUARIO_SOLICITACAO")).SetAsString(RetornaUsuario());
    };
    q.AfterPost = [this](db::Dataset&) { aplicaECommita(Q_Monitoramento); };
    tela->btnIntegracaoNicePlanet->OnClick = [this](QObject*) { btnIntegracaoNicePlanetClick(); };
    tela->btnIntegracaoNicePlanet->setToolTip(QStringLiteral("Solicitar Monitoramento"));
    abreLinkNoClique(*tela->grdMonitoramento, QStringLiteral("LINK_PDF_RESULTADO"));
}

void TF_PropriedadeRuralDetalhe::AtualizaHintMonitoramento()
{
    const bool consultar = Q_Monitoramento.Active() && !Q_Monitoramento.IsEmpty() &&
                           Q_Monitoramento.FieldByName(QStringLiteral("ID_MONITORAMENTO")).IsNull();
    tela->btnIntegracaoNicePlanet->setToolTip(consultar ? QStringLiteral("Consultar Monitoramento")
                                                        : QStringLiteral("Solicitar Monitoramento"));
}

void TF_PropriedadeRuralDetalhe::preencheMonitoramento(const TMonitoramento& m, bool comResultado)
{
    db::Query& q = Q_Monitoramento;
    auto campo = [&](const char* nome) -> db::Field& { return q.FieldByName(QLatin1String(nome)); };
    campo("SITUACAO_SOLICITACAO").SetAsString(m.status_solicitacao);
    campo("DESCRICAO_SOLICITACAO").SetAsString(m.status_solicitacao_descricao);
    campo("ID_SOLICITACAO").SetAsString(m.idSolicitacao);
    campo("MENSAGEM").SetAsString(m.smessage);
    if (!comResultado)
        return;
    defineData(campo("DATA_CONCLUSAO"), m.data_conclusao);
    campo("ID_MONITORAMENTO").SetAsString(m.monitoramento);
    campo("SITUACAO_MONITORAMENTO").SetAsString(m.status_monitoramento);
    campo("DESCRICAO_MONITORAMENTO").SetAsString(m.status_monitoramento_descricao);
    campo("BIOMA").SetAsString(m.bioma);
    campo("LATITUDE").SetAsString(m.latitude);
    campo("LONGITUDE").SetAsString(m.longitude);
    campo("COORDENADAS_ALTERADAS").SetAsString(m.coordenadas_alteradas);
    campo("PARECER").SetAsString(m.parecer);
    campo("TIPO_MONITORAMENTO").SetAsString(m.tipo_monitoramento);
    defineData(campo("DATA_MONITORAMENTO"), m.data_monitoramento);
    campo("ANOTACOES").SetAsString(m.anotacoes);
    campo("STATUS").SetAsString(m.status);
    campo("LATITUDE_DECIMAL").SetAsString(m.latitudeDecimal);
    campo("LONGITUDE_DECIMAL").SetAsString(m.longitudeDecimal);
    campo("ID_SMBA").SetAsString(m.id_smba);
    campo("COMERCIALIZACAO").SetAsString(m.nao_teve_comercializacao);
    defineData(campo("DATA_CADASTRO_PARTIDA"), m.data_cadastro_partida);
    campo("USUARIO_ALTERACAO_PERTIDA").SetAsString(m.user_alteracao_partida);
    campo("BLOCKCHAINHASH").SetAsString(m.blockChainHash);
    campo("ANALISE_CARTOGRAFICA_COMPL").SetAsString(m.analise_cartografica_complemento);
    campo("ANALISE_CARTOGRAFICA_PARECER").SetAsString(m.analise_cartografica_parecer);
    campo("LINK_PDF_RESULTADO").SetAsString(m.pdf);
}

void TF_PropriedadeRuralDetalhe::btnIntegracaoNicePlanetClick()
{
    auto api = std::make_unique<tNicePlanetAPI>(conexao());
    struct AoFim {
        TF_PropriedadeRuralDetalhe& tela;
        ~AoFim()
        {
            tela.Q_Monitoramento.Close();
            tela.Q_Monitoramento.Open();
            tela.AtualizaHintMonitoramento();
        }
    };
    AoFim aoFim{*this};
    for (db::Query* q : {&Q_Monitoramento, &Q_Parametro_Compra}) {
        q->Close();
        q->Open();
    }
    const QString car = MainTable->FieldByName(QStringLiteral("NUMERO_CAR")).AsString();
    const QString unidade = Q_Parametro_Compra.IsEmpty() ? QString()
                                                         : Q_Parametro_Compra.FieldByName(QStringLiteral("NICEPLANET_CODIGO_UNIDADE")).AsString();
    const QString propriedade = MainTable->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).AsString();
    bool ok = false;
    const long long situacao = Q_Monitoramento.IsEmpty()
                                   ? -1
                                   : Q_Monitoramento.FieldByName(QStringLiteral("SITUACAO_SOLICITACAO")).AsString().toLongLong(&ok);
    if (ok && (situacao == 0 || situacao == 1)) {
        const TMonitoramento m = api->obterMonitoramento(car, unidade, QStringLiteral("0"),
                                                        Q_Monitoramento.FieldByName(QStringLiteral("ID_SOLICITACAO")).AsString(),
                                                        true, QStringLiteral("0"), QStringLiteral(" "), propriedade);
        if (!m.idSolicitacao.isEmpty()) {
            Q_Monitoramento.Edit();
            preencheMonitoramento(m, m.status_solicitacao == QLatin1String("2"));
            Q_Monitoramento.Post();
        }
        return;
    }
    prioridade_->rdgPrioridade->SetItemIndex(0);
    prioridade_->ShowModal();
    if (!prioridade_->vConfirmaSolicitacao)
        return;
    const TMonitoramento m = api->obterMonitoramento(car, unidade, QStringLiteral("0"), QString(), true, prioridade_->Prioridade(),
                                                    prioridade_->edtObservacao->toPlainText(), propriedade);
    if (!m.status_solicitacao.isEmpty() && m.idSolicitacao != QLatin1String("0")) {
        Q_Monitoramento.Append();
        preencheMonitoramento(m, true);
        Q_Monitoramento.FieldByName(QStringLiteral("DATA_SOLICITACAO")).SetAsDateTime(DataServidor());
        Q_Monitoramento.Post();
    }
}

} // namespace torka::integrations
