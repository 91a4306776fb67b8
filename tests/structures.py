"""Every structure class of the package, found by walking its modules, and the values that
its constructor parameters may take. Harnesses that must cover every structure (property
tests, fuzzing, fast-path equivalence) start here, so a new module joins them by itself."""
import importlib
import inspect
import pkgutil

import vorn_frame_protocol
from vorn_frame_protocol.vendor.kaitaistruct import ReadWriteKaitaiStruct

# Constructor parameters of the structures, by name, besides `_io`, `_parent` and `_root`.
PARAMETER_NAMES = ("len_data", "len_message", "object_id", "is_twin_element", "num_channel_data")


def structure_modules():
    """Every module of the package but the runtime's re-export, imported, in name order."""
    names = sorted(info.name for info in pkgutil.walk_packages(vorn_frame_protocol.__path__, "vorn_frame_protocol.")
                   if ".vendor" not in info.name)
    return [importlib.import_module(name) for name in names]


def is_extension(module) -> bool:
    return not (getattr(module, "__file__", "") or "").endswith(".py")


def _nested(cls, module_name, prefix):
    yield prefix, cls
    for key, value in vars(cls).items():
        if (inspect.isclass(value) and issubclass(value, ReadWriteKaitaiStruct)
                and value.__module__ == module_name and value is not cls):
            yield from _nested(value, module_name, f"{prefix}.{key}")


def structure_classes(extensions_only: bool = False):
    """(qualified name, class) of every structure class the package defines, nested ones included."""
    found = []
    for module in structure_modules():
        if extensions_only and not is_extension(module):
            continue
        for key, value in vars(module).items():
            if (inspect.isclass(value) and issubclass(value, ReadWriteKaitaiStruct)
                    and value.__module__ == module.__name__):
                found.extend(_nested(value, module.__name__, f"{module.__name__}.{key}"))
    return found


def parameters(cls) -> tuple[str, ...]:
    """The constructor parameters of `cls` among PARAMETER_NAMES, found by asking the constructor."""
    accepted = []
    for name in PARAMETER_NAMES:
        try:
            cls(**{name: None})
        except TypeError as error:
            if "unexpected keyword argument" in str(error):
                continue
        except Exception:
            pass
        accepted.append(name)
    return tuple(accepted)


def parameter_choices(cls, name: str, data: bytes) -> list:
    """Sensible values of parameter `name` of `cls` for a read of `data`."""
    if name in ("len_data", "len_message"):
        return [len(data)]
    if name == "object_id":
        return list(cls.ObjectIdType)
    if name == "is_twin_element":
        return [False, True]
    if name == "num_channel_data":
        return [0, 1, 3]
    raise KeyError(f"no values for the constructor parameter {name!r} of {cls.__qualname__}: add it here")
