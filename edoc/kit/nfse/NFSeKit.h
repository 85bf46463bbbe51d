// The service invoices on the kit-mode manager: the same road as on the server-mode one
// (ServicoNFSe), since an NFS-e never passes through the kit.
#pragma once

#include "edoc/server/nfse/ServicoNFSe.h"

namespace torka::edoc {

class NFSeKit : public ServicoNFSe {
public:
    using ServicoNFSe::ServicoNFSe;
};

} // namespace torka::edoc
