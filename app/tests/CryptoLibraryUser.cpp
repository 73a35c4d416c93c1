// Loads the crypto library beside itself and generates a key pair with it, the call that needs its
// system crypto library. Exit code 0: generated; 1: the library or an entry point is missing; 2: no
// key.
#include "Ckd32Library.h"

int wmain()
{
    Ckd32Library ckd32;
    if (!ckd32.Module() || !ckd32.AllEntriesFound())
        return 1;
    void* rsa = ckd32.CkRsa_Create();
    const bool generated = (ckd32.CkRsa_GenerateKey(rsa, 2048) & 0xFFFF) != 0;
    ckd32.CkRsa_Dispose(rsa);
    return generated ? 0 : 2;
}
