"""The byte-stream runtime: the installed ``kaitaistruct`` package, re-exported."""
from kaitaistruct import *  # noqa: F401,F403
from kaitaistruct import (  # noqa: F401
    API_VERSION,
    BytesIO,
    ConsistencyError,
    KaitaiStream,
    KaitaiStruct,
    ReadWriteKaitaiStruct,
    __version__,
)
