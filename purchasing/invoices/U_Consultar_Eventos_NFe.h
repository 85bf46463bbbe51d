// TF_Consultar_Eventos_NFe ("Consultar Eventos NF-e"): one own-issued NF-e with its registered
// fiscal events. "&Localizar" fetches further events once per opening through the company's
// back-end (EventosNFe.h) and keeps the new ones; "&Baixar XML" saves the checked events' XML
// into a folder, never over a file already there.
#pragma once

#include "core/forms/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <memory>

namespace Ui {
class TF_Consultar_Eventos_NFe;
}

namespace torka::purchasing {

class TF_Consultar_Eventos_NFe : public forms::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Consultar_Eventos_NFe(QWidget* owner = nullptr);
    ~TF_Consultar_Eventos_NFe() override;

    // Opens the NF-e and its events and shows the screen modally.
    void ConsultaEventosNFe(double idNotaFiscal);
    void AbreEventos();
    void LocalizarClick();
    void BaixarXmlClick();
    // 0 checks every row, 1 clears every row, 2 inverts.
    void Marca(int modo);

    db::Query Q_Nota;
    db::DataSource DS_Nota{&Q_Nota};
    db::Query Q_Eventos;
    db::DataSource DS_Eventos{&Q_Eventos};
    ui::SpeedButton* B_Localizar = nullptr;
    ui::SpeedButton* B_BaixarXml = nullptr;
    std::unique_ptr<Ui::TF_Consultar_Eventos_NFe> tela;

private:
    void PeloServidor(double idNota, int empresa, const QString& chave);
    void PeloComponente(double idNota, int empresa, const QString& chave);
};

} // namespace torka::purchasing
